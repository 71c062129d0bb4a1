// Playing the game on a headless host through a player's input (GameDriver.h).
#include "tests/reliability/GameDriver.h"

#include <algorithm>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "frame/Main.h"
#include "host/widgets/ButtonWidget.h"
#include "modes/BoardModeUI.h"
#include "modes/GameClassicModeUI.h"
#include "modes/GameDoubleModeUI.h"
#include "modes/GameOneRingModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "ui/UIManager.h"

namespace reliability {

namespace {

// Made in a function because the platform is built in the constructor's initializer list, before
// the body can fill in any settings.
platform::HeadlessPlatform::Settings PlatformSettings(const std::filesystem::path& dataFolder,
                                                      bool chinese) {
    platform::HeadlessPlatform::Settings settings;
    settings.dataFolder = dataFolder;
    settings.language = chinese ? host::SystemLanguage::Chinese : host::SystemLanguage::English;
    return settings;
}

}  // namespace

GameDriver::GameDriver(uint64_t seed, const std::filesystem::path& dataFolder, bool chinese,
                       SessionRecorder::Sink record, host::FileLayer* files)
    : platform_(PlatformSettings(dataFolder, chinese)) {
    host::HostOptions options;
    options.seed = seed;
    options.files = files;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    // Set before the host is made, so errors logged during its construction count too. It holds
    // this driver's address, so the driver must stay in place while the host lives.
    options.logListener = [this](const host::LogEntry& e) {
        if (e.level == host::LogLevel::Error) errors_.push_back(e.message);
    };
    host_ = std::make_unique<host::Host>(links_, options);
    if (record) {
        recorder_.emplace(std::move(record));
        SessionRecorder::Start start;
        start.seed = seed;
        start.language = platform_.Language();
        // Preferences are taken before the scene is built, so the recording starts from what the
        // game is about to load and not from what it has since changed.
        start.prefs = host_->Prefs().ToJson();
        const host::Vec2 screen = host_->ScreenSize();
        start.screenWidth = static_cast<int>(screen.x);
        start.screenHeight = static_cast<int>(screen.y);
        recorder_->Begin(start);
    }
    BuildGameScene(*host_);
}

GameDriver::~GameDriver() {
    // The recording is ended here, while the members it was made from still exist.
    if (recorder_) recorder_->End();
}

// Every frame the driver runs passes through here. Links settle first and are recorded ahead of
// the frame, the same order in which the game meets them; swapping the steps would make a replay
// differ.
void GameDriver::Frame(const host::FrameInput& in) {
    for (bool opened : links_.Settle()) {
        if (recorder_) recorder_->LinkSettled(opened);
    }
    if (recorder_) {
        const host::Vec2 screen = host_->ScreenSize();
        recorder_->Frame(in, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    host_->Frame(in);
}

// A count of 0 runs no frame, which is how Drag with a hold of 0 goes straight from the press to
// the move.
void GameDriver::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        host::FrameInput in;
        in.deltaTime = dt;
        Frame(in);
    }
}

// One event makes one frame, so a press and its release reach the game in separate frames. The
// recorder gets the point already converted to screen coordinates.
void GameDriver::Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas) {
    host::FrameInput in;
    in.pointers.push_back({kind, 0, host_->CanvasToScreen(canvas)});
    Frame(in);
}

void GameDriver::Tap(host::Vec2 canvas) {
    Pointer(host::PointerEvent::Kind::Down, canvas);
    Pointer(host::PointerEvent::Kind::Up, canvas);
}

// Press and release arrive together in a single frame, unlike a tap.
void GameDriver::Back() {
    host::FrameInput in;
    in.keys = {{host::kKeyBack, true}, {host::kKeyBack, false}};
    Frame(in);
}

void GameDriver::App(host::AppEvent event) {
    host::FrameInput in;
    in.appEvents = {event};
    Frame(in);
}

void GameDriver::Drag(const DragBlock& piece, const ChessesItem& cell, int hold) {
    // As a finger does it: the piece rises 120 units over the finger once picked up.
    const host::Vec2 from = piece.GetNode().WorldRect().Center();
    const host::Vec2 target = cell.GetNode().WorldRect().Center();
    // For a cell centred at y = 0 the finger ends at -120, after a first move to -160, so the
    // piece is carried in two steps. With the default hold of 6 the whole drag takes 10 frames.
    const host::Vec2 finger{target.x, target.y - 120};
    Pointer(host::PointerEvent::Kind::Down, from);
    Frames(hold);
    Pointer(host::PointerEvent::Kind::Move, {finger.x, finger.y - 40});
    Pointer(host::PointerEvent::Kind::Move, finger);
    Pointer(host::PointerEvent::Kind::Up, finger);
}

bool GameDriver::StartGameInMode(const std::string& mode, std::string& error) {
    // The line is recorded before the call, so an attempt that fails is in the recording as well.
    if (recorder_) recorder_->StartMode(mode);
    // The leading :: picks the game's own function; without it the method would call itself.
    return ::StartGameInMode(mode, error);
}

bool GameDriver::ShowModeSelection(std::string& error) {
    if (recorder_) recorder_->ModeSelection();
    return ::ShowModeSelection(error);
}

void GameDriver::ShowScreen(const std::string& screen) {
    if (recorder_) recorder_->Show(screen);
    // This runs between frames and draws none itself, so callers let a frame pass to see the
    // screen at work.
    UIManager::Instance().ShowGameUI(screen);
}

// The tap goes through pointer input at the button's centre, so true means a tap was sent, not
// that this button answered it.
bool GameDriver::TapButtonIn(const host::Node& root, std::size_t pick) {
    std::vector<host::ButtonWidget*> buttons;
    for (auto* button : root.GetComponentsInChildren<host::ButtonWidget>()) {
        if (button->interactable && button->IsActiveAndEnabled()) buttons.push_back(button);
    }
    if (buttons.empty()) return false;
    // With 3 clickable buttons, a pick of 7 taps index 1. The empty case has returned already, so
    // the modulo does not divide by zero.
    Tap(buttons[pick % buttons.size()]->GetNode().WorldRect().Center());
    return true;
}

const host::Node* GameDriver::Popup() const {
    UIManager& ui = UIManager::Instance();
    const BoardModeUI* board = Board();
    for (const auto& name : ui.ShowingScreens()) {
        // The board is recognised by its address. With no board on show this test is skipped, and
        // the first showing screen that has a root is the answer, even a menu.
        if (board && ui.FindScreen(name) == board) continue;
        if (const host::Node* root = ui.FindRoot(name)) return root;
    }
    return nullptr;
}

// The modes are tried in this fixed order, and the first one showing as a board wins.
BoardModeUI* GameDriver::Board() const {
    UIManager& ui = UIManager::Instance();
    for (const char* name : {GameClassicModeUI::NAME, GameDoubleModeUI::NAME,
                             GameOneRingModeUI::NAME, GameTimeModeUI::NAME}) {
        const auto& showing = ui.ShowingScreens();
        if (std::find(showing.begin(), showing.end(), name) == showing.end()) continue;
        // A showing mode screen that is not a BoardModeUI gives null here, and the search goes on
        // to the next name.
        if (auto* board = ui.FindScreenAs<BoardModeUI>(name)) return board;
    }
    return nullptr;
}

}  // namespace reliability
