/*
 * Plays whole turns on a live board and checks what surrounds them: undo, game over, leaving and
 * returning, resets with their interstitials, and boards destroyed while something still refers to
 * them. Most tests place a piece by calling the board's logic directly, then press its buttons
 * through their handlers; the last one goes through real pointer input. State is read both from
 * the screen and from the stored data, which have to agree. Frames are stepped between actions so
 * that animations and screen changes can finish before the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicFixture.h"
#include "ui/UIButton.h"

// Around the Classic turns: the undo, the end of a game and leaving with the back button.
namespace {

class ClassicRoundTest : public testing_support::ClassicFixture {
  protected:
    static RingsData Small(uint8_t color) {
        RingsData d;
        d.InsertData(0, color);
        return d;
    }
    // Places tray piece `index` (holding `stack`) on the cell `key` as a drop there would.
    void Place(BoardModeUI& screen, int index, const std::vector<uint8_t>& stack, int key) {
        // Calls the move logic directly, without a pointer, drag or glide. The rings are set by
        // hand so that the move does not depend on what was dealt, and whatever the piece held
        // before is lost.
        DragBlock* piece = screen.Blocks()[index];
        piece->SetData(stack);
        Step(40);
        screen.ExecuteGameLogic(piece, screen.Maps().at(key));
        Step(10);
    }
    static bool Shown(host::Node* node) { return node && node->ActiveInHierarchy(); }
    // Needs a started Classic board, since the path is looked up under its root.
    host::Node* ScreenNode(const std::string& path) {
        return Ui().FindRoot("GameClassicModeUI")->Find(path);
    }
};

TEST_F(ClassicRoundTest, UndoTakesBackTheLastPlacementOnceAndCountsDown) {
    GameClassicModeUI& screen = StartClassic();
    for (int key : {0, 1}) {
        screen.Maps().at(key)->PutOnDataToItem(Small(1));
        screen.Maps().at(key)->RefreshColor();
    }
    EXPECT_FALSE(Shown(ScreenNode("TopObj/RollBackBtn")));
    // The third small ring of colour 1 breaks the row: three rings give 3 points, and the combo
    // goes from 1 to 2.
    Place(screen, 0, {1, 0, 0}, 2);  // completes the row
    EXPECT_EQ(screen.CurrentScore(), 3);
    EXPECT_EQ(screen.CurrentCombo(), 2);
    ASSERT_TRUE(Shown(ScreenNode("TopObj/RollBackBtn")));

    // The undo reverses the whole move: the broken rings return to cells 0 and 1, cell 2 is empty
    // again and the piece is back with its ring. It costs one of the three undos.
    screen.BtnEvnt_RollBackBtn();
    Step(60);
    EXPECT_EQ(screen.CurrentScore(), 0);
    EXPECT_EQ(screen.CurrentCombo(), 1);
    EXPECT_EQ(Data().GetCurrentScore(), 0);
    EXPECT_EQ(screen.BackSpaceCount(), 2);
    EXPECT_EQ(Data().GetBackSpacedCount(), 2);
    for (int key : {0, 1}) EXPECT_EQ(screen.Maps().at(key)->CurrentData().Data()[0], 1);
    EXPECT_TRUE(screen.Maps().at(2)->IsNull());
    EXPECT_FALSE(screen.Blocks()[0]->Used());
    EXPECT_EQ(screen.Blocks()[0]->Data().Data(), (std::vector<uint8_t>{1, 0, 0}));
    // Just the last move can be taken back, so the button hides although two undos are left.
    EXPECT_FALSE(Shown(ScreenNode("TopObj/RollBackBtn")));
    EXPECT_EQ(
        ScreenNode("TopObj/RollBackBtn/RollBackCount")->GetComponent<host::TextWidget>()->Text(),
        "2");
}

TEST_F(ClassicRoundTest, WhenNoPieceFitsTheGameEndsAfterTheClosingClipWithTheResult) {
    GameClassicModeUI& screen = StartClassic();
    // Every cell holds three rings of different colours but one, which lacks only its big ring.
    RingsData full;
    full.InsertData(0, 1);
    full.InsertData(1, 2);
    full.InsertData(2, 3);
    RingsData open = full;
    // Colour 0 empties the big slot again.
    open.InsertData(2, 0);
    for (const auto& [key, cell] : screen.Maps()) cell->PutOnDataToItem(key == 4 ? open : full);
    // Neither piece has a place after the move below: every middle slot is taken already, and the
    // one free big slot goes to piece 0. Colour 4 is nowhere else on the board, so that ring
    // completes no line and frees no room.
    screen.Blocks()[1]->SetData({0, 2, 0});
    screen.Blocks()[2]->SetData({0, 0, 3});
    Place(screen, 0, {0, 0, 4}, 4);  // fills the last slot; nothing else fits
    EXPECT_EQ(Data().GetGameState(), GamePlayState::GameOver);
    // The state changes with the move, but the result screen waits for the clip. Place has stepped
    // only ten frames since the drop.
    EXPECT_FALSE(Ui().IsTheUIShowing("GameOverUI"));
    Step(64);  // the closing clip
    EXPECT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
    ASSERT_FALSE(Ads().InterstitialRequests().empty());
    EXPECT_EQ(Ads().InterstitialRequests().back(), "GameOver");
    // Pieces take no touch once the game is over.
    int downs = 0;
    // Piece 1 is still unspent, so a press that goes uncounted is due to the end of the game and
    // not to an empty slot.
    screen.Blocks()[1]->EventOnPointerDown = [&](DragBlock*) { ++downs; };
    host::FrameInput in;
    in.pointers = {{host::PointerEvent::Kind::Down, 0,
                    Host().CanvasToScreen(screen.Blocks()[1]->GetNode().WorldPosition())}};
    StepInput(in);
    EXPECT_EQ(downs, 0);
}

TEST_F(ClassicRoundTest, TheBackButtonLeavesToTheMenuAndTheGameContinuesOnReturn) {
    GameClassicModeUI& screen = StartClassic();
    // The move turns the game from Ready to Playing, which is what makes it worth continuing on
    // return.
    Place(screen, 1, {0, 3, 0}, 8);
    screen.BtnEvnt_BackBtn();
    Step(40);
    EXPECT_EQ(Current(), States().FindState("MenuState"));
    EXPECT_EQ(Ads().InterstitialRequests().back(), "CloseClassicMode");
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);
    // The same screen object is read after the return, so leaving must hide the board and not
    // destroy it.
    TheMain().ChangeState("GameState");
    Step(40);
    EXPECT_EQ(screen.Maps().at(8)->CurrentData().Data()[1], 3);
    EXPECT_TRUE(screen.Blocks()[1]->Used());
}

}  // namespace

namespace {

TEST_F(ClassicRoundTest, AGameLeftForAnotherModeStaysUnderItsOwnModeAndComesBackWithIt) {
    GameClassicModeUI& screen = StartClassic();
    Place(screen, 1, {0, 3, 0}, 8);
    const int score = screen.CurrentScore();
    screen.BtnEvnt_BackBtn();
    Step(40);
    Data().SetGameMode(GameMode::Double);                    // chosen in the menu, not started
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);  // Double has no game of its own
    // The pause writes the store. The plain GamePlayerState key follows the mode now chosen,
    // Double, while the Classic game keeps its own state under the prefixed key.
    SendApp(host::AppEvent::Pause);
    host::PreferenceStore& prefs = Host().Prefs();
    EXPECT_EQ(prefs.GetInt("GamePlayerState"), static_cast<int>(GamePlayState::Ready));
    // Cell 8 is column 2 of row 2, as 2 + 2 * 3 = 8, and Rings1 is its middle ring.
    EXPECT_FALSE(prefs.HasKey("Double_ChessesItem_2_2_Rings1"));
    EXPECT_EQ(prefs.GetInt("Classic_ChessesItem_2_2_Rings1"), 3);
    EXPECT_EQ(prefs.GetInt("Classic_GamePlayerState"), static_cast<int>(GamePlayState::Playing));

    SendApp(host::AppEvent::Resume);
    std::string error;
    // Starting Classic again has to bring back its own game, with the score and the ring, instead
    // of dealing a new one.
    ASSERT_TRUE(StartGameInMode("classic", error)) << error;
    Step(40);
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);
    EXPECT_EQ(screen.CurrentScore(), score);
    EXPECT_EQ(screen.Maps().at(8)->CurrentData().Data()[1], 3);
}

}  // namespace

namespace {

struct ResetCase {
    const char* mode;
    const char* screen;
    // The confirmed resets, counted from 1, that bring an interstitial. With one already counted,
    // Classic reaches three at reset 2, then at 5 and 8; from zero it is 3 and 6, and 9 would lie
    // past the eight resets made here.
    std::vector<int> interstitialAt;
};

class BoardResetTest : public ClassicRoundTest, public testing::WithParamInterface<ResetCase> {};

// Classic counts one reset on every show, Double and OneRing none: the interstitial comes with
// the second confirmed reset or the third, then with every third.
TEST_P(BoardResetTest, AConfirmedResetStartsANewGameAndEveryThirdBringsAnInterstitial) {
    BoardModeUI& screen = StartBoard(GetParam().mode, GetParam().screen);
    testing_support::MessageBoxSpy spy;
    // The spy collects the box requests, so the test can run the confirm action itself.
    MessageCenter::Instance().RegisterObserver(&spy);
    std::vector<int> interstitialAt;
    for (int reset = 1; reset <= 8; ++reset) {
        Place(screen, 1, {0, 3, 0}, 8);
        EXPECT_GT(screen.Maps().at(8)->CurrentData().Data()[1], 0);
        screen.BtnEvnt_RefreshGameBtn();
        ASSERT_EQ(spy.boxes.size(), static_cast<std::size_t>(reset));
        EXPECT_TRUE(screen.Maps().at(8)->CurrentData().Data()[1]);  // nothing until confirmed
        // Requests pile up over the rounds, so only growth across the confirmation belongs to this
        // reset.
        const std::size_t before = Ads().InterstitialRequests().size();
        spy.boxes.back().SureAction();
        if (Ads().InterstitialRequests().size() > before) {
            EXPECT_EQ(Ads().InterstitialRequests().back(), "ResetTheGame");
            interstitialAt.push_back(reset);
        }
        EXPECT_TRUE(screen.Maps().at(8)->IsNull());
        EXPECT_EQ(screen.BackSpaceCount(), 3);
        EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);
        Step(40);
    }
    EXPECT_EQ(interstitialAt, GetParam().interstitialAt);
    // The spy is a local object and must be unregistered before it goes out of scope.
    MessageCenter::Instance().RemoveObserver(&spy);
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardResetTest,
                         testing::Values(ResetCase{"classic", "GameClassicModeUI", {2, 5, 8}},
                                         ResetCase{"double", "GameDoubleModeUI", {3, 6}},
                                         ResetCase{"onering", "GameOneRingModeUI", {3, 6}}),
                         [](const testing::TestParamInfo<ResetCase>& info) {
                             return std::string(info.param.mode);
                         });

}  // namespace

namespace {

TEST_F(ClassicRoundTest, ADestroyedBoardLeavesItsGameInTheStoreAndNoHookBehind) {
    // Runs once for destroying the one screen and once for destroying them all, as both ways must
    // save the game and unhook the board.
    for (const bool all : {false, true}) {
        if (all) SetUp();  // a fresh game
        GameClassicModeUI& screen = StartClassic();
        Place(screen, 1, {0, 3, 0}, 8);
        if (all) {
            Ui().DestroyAllGameUI();
        } else {
            Ui().DestoryGameUI("GameClassicModeUI");
        }
        Step(2);
        // An empty callback shows that the board took its save hook away with it; a hook left
        // behind would be called by the pause below.
        EXPECT_FALSE(Data().SaveDataMsg) << all;
        SendApp(host::AppEvent::Pause);  // saves: must not reach the freed screen
        EXPECT_EQ(Host().Prefs().GetInt("Classic_ChessesItem_2_2_Rings1"), 3) << all;
        EXPECT_EQ(Host().Prefs().GetInt("GamePlayerState"), 3) << all;
    }
}

TEST_F(ClassicRoundTest, AReviveOfferLeftOpenWhenTheBoardGoesRunsNothingOfIt) {
    // This reference dangles once the board is destroyed, so nothing below may use it. The box,
    // however, still holds callbacks bound to the same screen.
    BoardModeUI& screen = StartClassic();
    Ui().ShowGameUI("MessageBoxUI",
                    {host::Callback<>::Bind(&screen, &BoardModeUI::PlayAds),
                     host::Callback<>::Bind(&screen, &BoardModeUI::PlayGameOver), 100, 90});
    Step(2);
    Ui().DestoryGameUI("GameClassicModeUI");
    Step(100);  // past the opening
    host::Node* bg = Scene().Find("/UIRoot/TopCanvas/MessageBoxUI/BG");
    ASSERT_NE(bg, nullptr);
    bg->GetComponent<UIButton>()->Click();  // ASan: no call into the freed screen
    Step(60);
    // The box still closes on the click, but the board's game over must not follow from it.
    EXPECT_FALSE(Ui().IsTheUIShowing("MessageBoxUI"));
    EXPECT_FALSE(Ui().IsTheUIShowing("GameOverUI"));
}

TEST_F(ClassicRoundTest, AResetBoxLeftOpenWhenTheBoardGoesRunsNothingOfIt) {
    GameClassicModeUI& screen = StartClassic();
    Data().SetGameState(GamePlayState::Playing);  // a reset would make it Ready
    screen.BtnEvnt_RefreshGameBtn();
    Step(2);
    ASSERT_TRUE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    Ui().DestoryGameUI("GameClassicModeUI");
    Step(2);
    // The box lives under its own canvas and outlasts the board, so its confirm button can still
    // be pressed.
    host::Node* sure = Scene().Find("/UIRoot/TopCanvas/HintMessageBoxUI/Root/Sure");
    ASSERT_NE(sure, nullptr);
    sure->GetComponent<UIButton>()->Click();  // ASan: no call into the freed screen
    Step(2);
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);
}

}  // namespace

namespace {

TEST_F(ClassicRoundTest, ThreeUndosPerGameThenTheUndoButtonAsksForAVideo) {
    GameClassicModeUI& screen = StartClassic();
    const auto pointer = [&](host::PointerEvent::Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    };
    // Aims below the cell by the float distance, so that the piece and not the pointer is over the
    // centre. The first move stops 30 units short, and the second brings it onto the cell.
    const auto dropFirstPieceOnTheCentre = [&] {
        const host::Vec2 cell =
            screen.Maps().at(4)->GetNode().WorldPosition() - host::Vec2{0, DragBlock::kFloatAbove};
        pointer(host::PointerEvent::Kind::Down, screen.Blocks()[0]->GetNode().WorldPosition());
        Step(6);
        pointer(host::PointerEvent::Kind::Move, cell + host::Vec2{0, -30});
        pointer(host::PointerEvent::Kind::Move, cell);
        pointer(host::PointerEvent::Kind::Up, cell);
        Step(40);
    };
    const auto tapUndo = [&] {
        const host::Vec2 at = ScreenNode("TopObj/RollBackBtn")->WorldPosition();
        pointer(host::PointerEvent::Kind::Down, at);
        pointer(host::PointerEvent::Kind::Up, at);
        Step(40);
    };
    // Each round places piece 0 and takes it back, which returns it to the tray for the next. The
    // count left runs 2, 1, 0.
    for (int left = 2; left >= 0; --left) {
        dropFirstPieceOnTheCentre();
        ASSERT_FALSE(screen.Maps().at(4)->IsNull()) << left;
        tapUndo();
        EXPECT_TRUE(screen.Maps().at(4)->IsNull()) << left;
        EXPECT_EQ(screen.BackSpaceCount(), left);
    }
    // The fourth move finds no undo left, so the button shows the video picture in place of the
    // number.
    dropFirstPieceOnTheCentre();
    EXPECT_TRUE(Shown(ScreenNode("TopObj/RollBackBtn/VideoImg")));
    EXPECT_FALSE(Shown(ScreenNode("TopObj/RollBackBtn/RollBackCount")));
    // The tap only asks for the video: the ring stays and the count does not fall below zero. The
    // single request in the list also shows that the three earlier undos asked for none.
    tapUndo();
    EXPECT_FALSE(screen.Maps().at(4)->IsNull());  // the move stands
    EXPECT_EQ(screen.BackSpaceCount(), 0);
    EXPECT_EQ(Data().GetBackSpacedCount(), 0);
    EXPECT_EQ(Ads().AwardVideoRequests(), (std::vector<std::string>{"ClassicRollBack"}));
}

}  // namespace
