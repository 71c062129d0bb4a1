// The running host: its services, screen and canvas mapping, input, and one frame's order.
#include "host/runtime/Host.h"

#include <algorithm>
#include <cstdlib>

#include "host/widgets/TextWidget.h"

namespace host {

namespace {
// Owns the services of one running game and drives them a frame at a time. Frame advances the
// clock, delivers app events, takes input, runs the scene's fixed steps and frames, then sequences
// and tweens, and lastly destroys due nodes and builds the draw list, so later phases see what
// earlier ones changed. Quitting is final: from then on Frame returns an empty list. g_current
// names the host in use; the constructor and Frame set it, and the destructor puts back the one
// before.
Host* g_current = nullptr;
constexpr float kMaxCatchUp = 0.35f;  // fixed steps a long frame may owe at most, in seconds
}  // namespace

Host::Host(Platform& platform, HostOptions options)
    : platform_(platform), options_(options), previous_(g_current), random_(options.seed) {
    g_current = this;
    if (options.logListener) log_.AddListener(options.logListener);
    const auto folder = platform_.DataFolder();
    // An empty folder stays an empty path; joining it would give a relative prefs.json in the
    // working directory.
    prefs_ = std::make_unique<PreferenceStore>(
        log_, folder.empty() ? std::filesystem::path{} : folder / "prefs.json",
        [this](const std::filesystem::path& file) { platform_.DataFileChanged(file); },
        options.files ? *options.files : PosixFiles());
    resources_ = std::make_unique<ResourceLoader>(log_, options.assetsFolder);
    resources_->SetBackgroundWorkers(options.backgroundWorkers);
    resources_->SetPicturesAhead(platform_.DrawsPictures());
    resources_->SetFontsByFamily(options.fontsByFamily);
    resources_->ReadDefinitionsAhead();
    scene_ = std::make_unique<Scene>(*this, *this);
    events_ = std::make_unique<EventSystem>(*this);
    keyboard_ = std::make_unique<KeyboardFocus>(*this, *events_);
    sequencer_ = std::make_unique<Sequencer>(*scene_, clock_, log_);
    tweens_ = std::make_unique<TweenEngine>(*scene_, clock_, random_, log_);
    scene_->SetNodeLeftHandler([this](Node& node, bool gone) {
        sequencer_->StopAllOf(node);
        // A node that has left without being gone keeps its tweens, while its sequences stop
        // either way.
        if (gone) tweens_->KillAllOf(node);
    });
    SetScreenSize(options.screenWidth, options.screenHeight);
}

Host::~Host() {
    // Components may still call managers while they are torn down, so the scene goes first and
    // the managers last.
    scene_->DestroyAll();
    // The node-left handler uses tweens_ and sequencer_ without a null check, so they are released
    // after DestroyAll; both were given the scene by reference, so they go before it.
    tweens_.reset();
    sequencer_.reset();
    keyboard_.reset();
    events_.reset();
    scene_.reset();
    singletons_.Clear();
    g_current = previous_;
}

Host& Host::Current() {
    if (!g_current) std::abort();  // the game runs only inside a host
    return *g_current;
}

bool Host::HasCurrent() {
    return g_current != nullptr;
}

void Host::SetScreenSize(int width, int height) {
    // At least 1 by 1, so that the scale stays above zero and ScreenToCanvas can divide by it.
    screenSize_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    TextWidget::SetDrawScale(CanvasScale());
}

float Host::CanvasScale() const {
    // The smaller ratio, so the whole canvas fits: a screen 2 canvases wide and 3 high gives 2.
    return std::min(screenSize_.x / kCanvasWidth, screenSize_.y / kCanvasHeight);
}

Vec2 Host::ScreenToCanvas(Vec2 screen) const {
    const float s = CanvasScale();
    // Canvas (0, 0) is the screen's centre and y points up. On a 200 by 100 screen at scale 0.5,
    // (150, 25) becomes (100, 50); CanvasToScreen undoes it.
    return {(screen.x - screenSize_.x * 0.5f) / s, (screenSize_.y * 0.5f - screen.y) / s};
}

Vec2 Host::CanvasToScreen(Vec2 canvas) const {
    const float s = CanvasScale();
    return {canvas.x * s + screenSize_.x * 0.5f, screenSize_.y * 0.5f - canvas.y * s};
}

bool Host::KeyReleasedThisFrame(int code) const {
    return std::any_of(keyEvents_.begin(), keyEvents_.end(),
                       [code](const KeyEvent& e) { return e.code == code && !e.down; });
}

bool Host::KeyPressedThisFrame(int code) const {
    return std::any_of(keyEvents_.begin(), keyEvents_.end(),
                       [code](const KeyEvent& e) { return e.code == code && e.down; });
}

void Host::TakeInput(const FrameInput& input) {
    keyEvents_ = input.keys;
    pointerEvents_ = input.pointers;
    // Starts from the pointers already held, so that a tap beginning and ending within this frame
    // still counts: with pointer 1 held and pointer 2 tapped, pointersDown_ ends as {1} and
    // touchCount_ as 2.
    std::vector<int> touched = pointersDown_;
    for (const PointerEvent& e : input.pointers) {
        auto it = std::find(pointersDown_.begin(), pointersDown_.end(), e.pointerId);
        if (e.kind == PointerEvent::Kind::Down && it == pointersDown_.end()) {
            pointersDown_.push_back(e.pointerId);
            if (std::find(touched.begin(), touched.end(), e.pointerId) == touched.end()) {
                touched.push_back(e.pointerId);
            }
        } else if (e.kind == PointerEvent::Kind::Up && it != pointersDown_.end()) {
            pointersDown_.erase(it);
        }
    }
    touchCount_ = static_cast<int>(touched.size());
}

void Host::CarryOutQuit() {
    if (quit_) return;
    // Set before the broadcast, so that a quit asked for inside it cannot run this twice.
    quit_ = true;
    scene_->BroadcastQuit();
    singletons_.UnregisterAllComponents();
}

const DrawList& Host::Frame(const FrameInput& input) {
    if (quit_) return NothingToDraw();
    g_current = this;
    const float realDelta = input.realDeltaTime < 0 ? input.deltaTime : input.realDeltaTime;
    clock_.Advance(input.deltaTime, realDelta);
    log_.DeliverQueued();

    std::vector<AppEvent> appEvents;
    // Taken out first, so that a SendAppPause made during a broadcast waits for the next frame
    // instead of growing the list being walked.
    appEvents.swap(sentAppEvents_);
    appEvents.insert(appEvents.end(), input.appEvents.begin(), input.appEvents.end());
    for (AppEvent e : appEvents) {
        if (e == AppEvent::Quit) {
            CarryOutQuit();
            return NothingToDraw();
        }
        paused_ = e == AppEvent::Pause;
        scene_->BroadcastAppPause(paused_);
    }
    TakeInput(input);
    keyboard_->NotePointers(pointerEvents_);
    events_->Process(pointerEvents_);
    const Vec2 half = CanvasSize() * 0.5f;
    keyboard_->Process(keyEvents_, Rect{half * -1.0f, half});
    resources_->Step();

    scene_->RunFirstFrames();
    // Example with steps of 0.02 s and nothing owed before: a frame of 1 s is cut to 0.35 s, runs
    // 17 steps and carries 0.01 s over.
    fixedAccumulator_ = std::min<double>(fixedAccumulator_ + input.deltaTime, kMaxCatchUp);
    // A step of 0 or less turns fixed steps off; without that test the loop would not end.
    while (options_.fixedStep > 0 && fixedAccumulator_ >= options_.fixedStep) {
        fixedAccumulator_ -= options_.fixedStep;
        scene_->RunFixedSteps();
    }
    scene_->RunFrames();
    sequencer_->Step();
    tweens_->Step(input.deltaTime);
    DestroyDue();
    scene_->FlushDestroyed();
    if (quitRequested_) {
        CarryOutQuit();
        return NothingToDraw();
    }
    return BuildDrawList();
}

void Host::SendAppPause(bool paused) {
    sentAppEvents_.push_back(paused ? AppEvent::Pause : AppEvent::Resume);
}

void Host::DestroyLater(Node& node, float seconds) {
    // Kept by id, so that DestroyDue can skip a node that has gone by then.
    destroyLater_.push_back({node.Id(), static_cast<double>(clock_.Time()) + seconds, false});
}

void Host::ParkLater(Node& node, float seconds) {
    destroyLater_.push_back({node.Id(), static_cast<double>(clock_.Time()) + seconds, true});
}

void Host::DestroyDue() {
    const double now = clock_.Time();
    for (auto it = destroyLater_.begin(); it != destroyLater_.end();) {
        if (it->time > now) {
            ++it;
            continue;
        }
        if (Node* n = scene_->FindById(it->node)) {
            if (it->park) {
                n->Park();
            } else {
                n->Destroy();
            }
        }
        it = destroyLater_.erase(it);
    }
}

const DrawList& Host::BuildDrawList() {
    drawWalk_.Build(*scene_, drawList_);
    keyboard_->DrawRing(drawList_);
    return drawList_;
}

const DrawList& Host::NothingToDraw() {
    // Frame hands out a reference to this one list, so the last picture must be cleared from it.
    drawList_.items.clear();
    drawList_.glitch.reset();
    return drawList_;
}

}  // namespace host
