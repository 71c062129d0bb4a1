#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/widgets/TextWidget.h"
#include "host/widgets/ToggleWidget.h"
#include "modes/GameClassicModeUI.h"
#include "modes/GameDoubleModeUI.h"
#include "tests/support/GameFixture.h"

// The mode-selection panel in the running game, pressed through real pointer events.
namespace {

// Hears the colour-mode announcements, with the mode each carries.
class PaletteSpy : public IObserver {
  public:
    void OnRegister() override {}
    void OnRemove() override {}
    // Asks for this one message id alone, so the handler need not look at the id it is given.
    std::optional<std::vector<uint32_t>> NotificationRegister() override {
        return std::vector<uint32_t>{MessageID::UI_GAME_CHANGE_COLORMODE};
    }
    // The mode is read as an int from place 0 of the payload. If there is none, -1 is recorded,
    // which matches neither stored palette value and so fails the comparison instead of passing
    // for mode 0.
    void NotificationHandle(uint32_t, const host::Payload& content) override {
        const int* mode = host::PayloadAt<int>(content, 0);
        heard.push_back(mode ? *mode : -1);
    }
    std::vector<int> heard;
};

class GameModeUITest : public testing_support::GameFixture {
  protected:
    // The base SetUp comes first because Host() is used right after it, and the preference is
    // written before the Step so that it is in place when that frame runs.
    void SetUp() override {
        GameFixture::SetUp();
        Host().Prefs().SetInt("_isOpenGDPR", 1);  // straight to the menu
        Step();
    }
    host::Node* Root() { return Ui().FindRoot("GameModeUI"); }
    // A failed ASSERT in a helper leaves only the helper, not the test that called it. The test
    // goes on to its next line, so a missing panel shows up here first.
    void Open() {
        Ui().ShowGameUI("GameModeUI", {});
        ASSERT_NE(Root(), nullptr);
    }
    // Press and release go in as two frames of 1/64 s, since one frame with both would not show
    // the panel a held pointer. The centre is worked out again for the release, so a button that
    // moves between the two frames is still hit.
    void Tap(const std::string& path) {
        const host::Node* node = Root()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(node->WorldRect().Center())}};
            StepInput(in);
        }
    }
    // Neither the node nor its text widget is checked for null: the path must name an existing
    // text node under the panel.
    std::string TextAt(const std::string& path) {
        return Root()->Find(path)->GetComponent<host::TextWidget>()->Text();
    }
    bool SwitchOn() {
        return Root()->Find("ToggleGroup/Colorblind")->GetComponent<host::ToggleWidget>()->IsOn();
    }
    bool Showing() { return Ui().IsTheUIShowing("GameModeUI"); }
};

// Opens the panel twice with other stored values in between. A screen that filled in its texts or
// its switch only when first built would still show 150 and the colour-blind palette the second
// time.
TEST_F(GameModeUITest, EachOpeningShowsTheBestScoresAndTheStoredPalette) {
    Data().SetClassicMaxScore(150);
    Data().SetDoubleMaxScore(0);
    Data().SetOneMaxScore(320);
    Data().SetColorMode(1);
    Open();
    EXPECT_EQ(TextAt("ClassicModeSocre/ClassicSocreTxt"), "150");
    EXPECT_EQ(TextAt("DoubleModeSocre/DoubleModeSocreTxt"), "0");
    EXPECT_EQ(TextAt("OneRingModeSocre/OneRingTxt"), "320");
    EXPECT_TRUE(SwitchOn());
    // Turning the switch on to match the stored value must not count as a press, which would flip
    // the stored mode back to 0.
    EXPECT_EQ(Data().GetColorMode(), 1);

    Tap("CloseUI");
    EXPECT_FALSE(Showing());
    // Looks at the latest sound only, so the closing clip must be the last one played by the end
    // of the tap.
    EXPECT_EQ(Platform().AudioRecords().back().clip, "Close_UI");

    Data().SetClassicMaxScore(151);
    Data().SetColorMode(0);
    Open();
    EXPECT_EQ(TextAt("ClassicModeSocre/ClassicSocreTxt"), "151");
    EXPECT_FALSE(SwitchOn());
}

TEST_F(GameModeUITest, TheSwitchStoresThePaletteAndAnnouncesEachChange) {
    PaletteSpy spy;
    // The centre is given the address of a local object, so the observer has to be removed before
    // the test returns. The body uses no ASSERT of its own, and a failed one inside Open or Tap
    // does not end the test, so the removal is still reached.
    MessageCenter::Instance().RegisterObserver(&spy);
    Open();
    Tap("ToggleGroup/Colorblind");
    EXPECT_EQ(Data().GetColorMode(), 1);
    Tap("ToggleGroup/Colorblind");
    EXPECT_EQ(Data().GetColorMode(), 0);
    EXPECT_EQ(spy.heard, (std::vector<int>{1, 0}));

    // Opening on a stored colour-blind palette turns the switch on without a change to announce.
    Tap("CloseUI");
    Data().SetColorMode(1);
    Open();
    EXPECT_TRUE(SwitchOn());
    EXPECT_EQ(Data().GetColorMode(), 1);
    // Still the two entries from the taps: the second opening added none.
    EXPECT_EQ(spy.heard.size(), 2u);
    MessageCenter::Instance().RemoveObserver(&spy);
}

// The menu's "Game modes" button opens the panel; its close button and the back key close it
// and leave the menu as it was.
TEST_F(GameModeUITest, TheMenusGameModesButtonOpensThePanelAndBackOrCloseShutsIt) {
    Step(60);  // the menu has opened
    const host::Node* button = Ui().FindRoot("MenuUI")->Find("MiddleObj/GameModesBtn");
    ASSERT_NE(button, nullptr);
    const auto tapMenuButton = [&] {
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(button->WorldRect().Center())}};
            StepInput(in);
        }
        Step(40);
    };
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        tapMenuButton();
        ASSERT_TRUE(Showing());
        if (byBackKey) {
            PressBack();
        } else {
            Tap("CloseUI");
        }
        Step(40);
        EXPECT_FALSE(Showing());
        EXPECT_TRUE(Ui().IsTheUIShowing("MenuUI"));
        EXPECT_EQ(Current(), States().FindState("MenuState"));
    }
}

TEST_F(GameModeUITest, AModeButtonClosesThePanelBeforeTheModeChanges) {
    const std::pair<const char*, GameMode> buttons[] = {{"ClassicBtn", GameMode::Classic},
                                                        {"DoubleBtn", GameMode::Double},
                                                        {"OneRingBtn", GameMode::OneRing}};
    for (const auto& [button, mode] : buttons) {
        // The starting mode must differ from the button's, or the tap would merely close the
        // panel. Classic therefore starts from Time, and Double and OneRing start from Classic.
        Data().SetGameMode(mode == GameMode::Classic ? GameMode::Time : GameMode::Classic);
        std::vector<GameMode> told;
        // Starts as true so that the check below also fails when the callback is never called.
        bool shownWhenTold = true;
        // The callback notes whether the panel is on show at the very moment of the change.
        // Looking after the tap could not tell which of the two came first.
        Data().ChangeGameMode = [&](GameMode m) {
            told.push_back(m);
            shownWhenTold = Showing();
        };
        Open();
        Tap(button);
        EXPECT_FALSE(Showing()) << button;
        EXPECT_EQ(Data().GetGameMode(), mode) << button;
        EXPECT_EQ(told, std::vector<GameMode>{mode}) << button;
        EXPECT_FALSE(shownWhenTold) << button;
        // The lambda holds references to this pass's locals, which end with the loop body, so it
        // is dropped before they do.
        Data().ChangeGameMode = {};
    }
}

TEST_F(GameModeUITest, TheSelectedModesButtonOnlyClosesThePanel) {
    Data().SetGameMode(GameMode::Double);
    // A state of Playing makes a reset visible: picking the mode already selected must leave the
    // running game as it is.
    Data().SetGameState(GamePlayState::Playing);
    int told = 0;
    Data().ChangeGameMode = [&told](GameMode) { ++told; };
    Open();
    Tap("DoubleBtn");
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Data().GetGameMode(), GameMode::Double);
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Current(), States().FindState("MenuState"));
}

// The panel over a running game, on a data folder: what is on show after a pick is what the next
// start brings back.
class GameModeOverAGameTest : public GameModeUITest {
  protected:
    // The folder goes into the settings before the base SetUp, which brings up the host. The
    // process id and the test name keep tests running side by side apart, and the removal clears
    // what an earlier run under the same name may have left.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("concentric-modes-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        platformSettings.dataFolder = folder;
        GameModeUITest::SetUp();
    }
    // The host is taken down first, so that files written while it closes are removed with the
    // folder.
    void TearDown() override {
        GameModeUITest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The next start of the app on the same data folder.
    void StartAgain() {
        // The folder is left alone here, so the new host finds whatever the old one had saved.
        // Nodes and boards from before this call must not be used after it.
        StartHost(platformSettings);
        BuildGameScene(Host());
        Step(60);
    }
    void Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }
    // A held piece floats kFloatAbove over the pointer, so the pointer aims that much below the
    // cell to bring the piece itself over it. The first move stops 30 units lower and the second
    // arrives, which makes the release happen at a place already dragged to. The 90 frames after
    // it, about 1.4 s, let the drop and what follows from it play out.
    void DragOnto(const DragBlock& piece, const ChessesItem& cell) {
        const host::Vec2 at =
            cell.GetNode().WorldPosition() - host::Vec2{0, DragBlock::kFloatAbove};
        Pointer(host::PointerEvent::Kind::Down, piece.GetNode().WorldPosition());
        Step(6);
        Pointer(host::PointerEvent::Kind::Move, at + host::Vec2{0, -30});
        Pointer(host::PointerEvent::Kind::Move, at);
        Pointer(host::PointerEvent::Kind::Up, at);
        Step(90);
    }
    // Start on the menu, tapped; the Classic board it opens, if it does.
    BoardModeUI* StartFromTheMenu() {
        // Null is returned both when there is no start button and when the tap opened something
        // other than the Classic board, so callers assert on the result.
        host::Node* start = Ui().FindRoot("MenuUI")->Find("MiddleObj/StartGameBtn");
        if (!start) return nullptr;
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            Pointer(kind, start->WorldRect().Center());
        }
        Step(60);
        return Shown(GameClassicModeUI::NAME);
    }
    // The board screen of that name while it is on show.
    BoardModeUI* Shown(const char* screen) {
        // Visibility is asked first because a closed screen may still be loaded, and finding it
        // alone would not prove that it is on show.
        return Ui().IsTheUIShowing(screen) ? Ui().FindScreenAs<BoardModeUI>(screen) : nullptr;
    }
    // The board on show, whichever mode's it is.
    BoardModeUI* OnShow() {
        for (const char* screen : {GameClassicModeUI::NAME, GameDoubleModeUI::NAME}) {
            if (BoardModeUI* board = Shown(screen)) return board;
        }
        return nullptr;
    }
    // Every cell's rings and every tray piece's (a spent one as "-").
    static std::string Holding(const BoardModeUI& board) {
        // A board with only a middle ring of colour 2 on cell 4, its first piece spent and the
        // others holding one ring each, gives "... 4:020 ... tray - 100 003". A spent piece's
        // rings are left out, so data still lying in it cannot make two equal games differ.
        std::string out;
        for (const auto& [key, cell] : board.Maps()) {
            out += std::to_string(key) + ":";
            for (uint8_t ring : cell->CurrentData().Data()) out += std::to_string(ring);
            out += " ";
        }
        out += "tray";
        for (const DragBlock* piece : board.Blocks()) {
            out += " ";
            if (piece->Used()) {
                out += "-";
                continue;
            }
            for (uint8_t ring : piece->Data().Data()) out += std::to_string(ring);
        }
        return out;
    }

    std::filesystem::path folder;
};

TEST_F(GameModeOverAGameTest, AModePickedOverAGameTakesTheScreenAndTheNextStartBringsItBack) {
    BoardModeUI* classic = StartFromTheMenu();
    ASSERT_NE(classic, nullptr);
    DragOnto(*classic->Blocks()[0], *classic->Maps().at(4));
    ASSERT_TRUE(classic->Blocks()[0]->Used());
    const std::string classicGame = Holding(*classic);

    Open();
    Tap("DoubleBtn");
    Step(60);
    EXPECT_EQ(Data().GetGameMode(), GameMode::Double);
    EXPECT_EQ(Shown(GameClassicModeUI::NAME), nullptr);
    BoardModeUI* shown = Shown(GameDoubleModeUI::NAME);
    ASSERT_NE(shown, nullptr);
    // A move makes it a game to come back to: a fresh deal is Ready, and the next start shows
    // the menu.
    DragOnto(*shown->Blocks()[0], *shown->Maps().begin()->second);
    ASSERT_TRUE(shown->Blocks()[0]->Used());
    const std::string doubleGame = Holding(*shown);

    SendApp(host::AppEvent::Pause);
    StartAgain();
    shown = Shown(GameDoubleModeUI::NAME);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Holding(*shown), doubleGame);
    // The Classic game was put aside with its move, and a pick brings it back.
    Open();
    Tap("ClassicBtn");
    Step(60);
    shown = Shown(GameClassicModeUI::NAME);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Holding(*shown), classicGame);
    EXPECT_EQ(Shown(GameDoubleModeUI::NAME), nullptr);
}

TEST_F(GameModeOverAGameTest, TheScoreOnShowIsItsModesOwnAndTheNextStartShowsItAgain) {
    BoardModeUI* classic = StartFromTheMenu();
    ASSERT_NE(classic, nullptr);
    // A row one ring short: the drop onto its last cell clears it and scores.
    RingsData small;
    small.InsertData(0, 1);
    for (int key : {0, 1}) {
        classic->Maps().at(key)->PutOnDataToItem(small);
        classic->Maps().at(key)->RefreshColor();
    }
    classic->Blocks()[0]->SetData({1, 0, 0});
    Step(40);
    DragOnto(*classic->Blocks()[0], *classic->Maps().at(2));
    const int classicScore = classic->CurrentScore();
    ASSERT_GT(classicScore, 0);

    // Double is a new game; Classic's points come back with it, after a start of the app too.
    const std::pair<const char*, int> picks[] = {{"DoubleBtn", 0}, {"ClassicBtn", classicScore}};
    for (const auto& [button, score] : picks) {
        Open();
        Tap(button);
        Step(60);
        BoardModeUI* shown = OnShow();
        ASSERT_NE(shown, nullptr) << button;
        EXPECT_EQ(shown->CurrentScore(), score) << button;
        // The fresh Double deal gets a move, so that the next start has a game to bring back.
        if (score == 0) DragOnto(*shown->Blocks()[0], *shown->Maps().begin()->second);
        const int played = shown->CurrentScore();
        SendApp(host::AppEvent::Pause);
        StartAgain();
        shown = OnShow();
        ASSERT_NE(shown, nullptr) << button;
        EXPECT_EQ(shown->CurrentScore(), played) << button << ", after the next start";
    }
}

}  // namespace
