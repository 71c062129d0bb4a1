#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/widgets/ImageWidget.h"
#include "modes/GameTimeModeUI.h"
#include "sdk/SimulatedMediationSdk.h"
#include "tests/support/GameFixture.h"

// The time trial in the running game, driven by real drags: its rules loop, its countdown and
// its end.
namespace {

RingsData Stack(uint8_t small, uint8_t middle, uint8_t big) {
    RingsData d;
    d.InsertData(0, small);
    d.InsertData(1, middle);
    d.InsertData(2, big);
    return d;
}

// Nowhere near a cell: the top bar's middle.
constexpr int kNoCell = -1;

class TimeTrialTest : public testing_support::GameFixture {
  protected:
    GameTimeModeUI& Start() {
        Step(1);
        Ui().CloseGameUI("GDPRUI");  // the consent screen would take the touches
        std::string error;
        EXPECT_TRUE(StartGameInMode("time", error)) << error;
        Step(40);
        screen = Ui().FindScreenAs<GameTimeModeUI>(GameTimeModeUI::NAME);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }
    // Drags tray piece `piece` until it floats over the cell `key` (or over no cell) and lets go.
    void Drag(int piece, int key) {
        DragBlock* block = screen->Blocks()[piece];
        const host::Vec2 over =
            key == kNoCell ? host::Vec2{0, 420} : screen->Maps().at(key)->GetNode().WorldPosition();
        const host::Vec2 finger = over - host::Vec2{0, DragBlock::kFloatAbove};
        Pointer(host::PointerEvent::Kind::Down, block->GetNode().WorldPosition());
        Step(6);
        Pointer(host::PointerEvent::Kind::Move, finger - host::Vec2{0, 40});
        Pointer(host::PointerEvent::Kind::Move, finger);
        Pointer(host::PointerEvent::Kind::Up, finger);
    }
    // Gives tray piece `piece` these rings and lets its pop-in end.
    void Give(int piece, const RingsData& rings) {
        screen->Blocks()[piece]->SetData(rings.Data());
        Step(40);
    }
    host::TextWidget* Text(const std::string& path) {
        host::Node* node = Host().GetScene().Find(path);
        return node ? node->GetComponent<host::TextWidget>() : nullptr;
    }
    host::TextWidget* Top(const std::string& name) {
        return Text("/UIRoot/MiddleCanvas/GameTimeModeUI/TopObj/" + name);
    }
    bool Shown(host::TextWidget* text) { return text && text->GetNode().ActiveInHierarchy(); }
    std::string ResultScore() {
        host::TextWidget* text =
            Text("/UIRoot/TopCanvas/GameOverUI/HideObj/MideleObj/Image/CurrentScoreTxt");
        return text ? text->Text() : "(no result)";
    }
    std::vector<std::vector<uint8_t>> Board() const {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& [key, cell] : screen->Maps()) out.push_back(cell->CurrentData().Data());
        return out;
    }
    // The sprite a cell shows for its ring of `size` (0 small, 1 middle, 2 big).
    std::string Picture(int key, int size) {
        host::Node* image =
            screen->Maps().at(key)->GetNode().Find("Index" + std::to_string(size + 1));
        auto* widget = image ? image->GetComponent<host::ImageWidget>() : nullptr;
        if (!widget) return "(none)";
        const bool shown = widget->Sprite() && widget->GetColor().a > 0;
        return shown ? widget->Sprite()->Name() : "";
    }

    GameTimeModeUI* screen = nullptr;
};

TEST_F(TimeTrialTest, MovesResolveAtOnceWithTheirScoreAndCombo) {
    struct Move {
        RingsData piece;
        int key;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, RingsData>> board;
        std::vector<Move> moves;
        int score;
        int combo;
        bool comboShown;
        bool piecePlaced;  // the last move's piece left the tray
    };
    const RingsData red = Stack(1, 0, 0);
    const Case cases[] = {
        {"a drop over no cell", {}, {{red, kNoCell}}, 0, 1, false, false},
        {"a row by a red ring at combo 1", {{0, red}, {1, red}}, {{red, 2}}, 3, 2, true, true},
        {"a full cell", {{4, Stack(2, 2, 0)}}, {{Stack(0, 0, 2), 4}}, 3, 2, true, true},
        {"a move that eliminates nothing after a row",
         {{0, red}, {1, red}},
         {{red, 2}, {Stack(0, 3, 0), 4}},
         3,
         1,
         false,
         true},
    };
    Start();
    for (const Case& c : cases) {
        screen->ResetGame();
        Step(1);
        for (const auto& [key, rings] : c.board) {
            screen->Maps().at(key)->PutOnDataToItem(rings);
            screen->Maps().at(key)->RefreshColor();
        }
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            Give(static_cast<int>(i), c.moves[i].piece);
            Drag(static_cast<int>(i), c.moves[i].key);
        }
        Step(20);  // a glide back ends
        const DragBlock* last = screen->Blocks()[c.moves.size() - 1];
        EXPECT_EQ(screen->CurrentScore(), c.score) << c.name;
        EXPECT_EQ(Top("ScoreText")->Text(), std::to_string(c.score)) << c.name;
        EXPECT_EQ(screen->CurrentCombo(), c.combo) << c.name;
        EXPECT_EQ(Shown(Top("ComboText")), c.comboShown) << c.name;
        if (c.comboShown) {
            EXPECT_EQ(Top("ComboText")->Text(), "X" + std::to_string(c.combo)) << c.name;
        }
        EXPECT_EQ(last->Used(), c.piecePlaced) << c.name;
        EXPECT_EQ(last->GetNode().LocalPosition(), last->OriginPos()) << c.name;
    }
    // The last case's cells show what the model holds: the row gone, the middle ring placed.
    for (int key : {0, 1, 2}) EXPECT_EQ(Picture(key, 0), "") << key;
    EXPECT_EQ(Picture(4, 1), "color_3_1");
}

TEST_F(TimeTrialTest, TheCountdownStartsWithTheFirstPlacedPieceAndShowsTheSecondsLeft) {
    Start();
    Step(5 * 64);  // waiting costs nothing before the first piece
    EXPECT_EQ(screen->TimeLeft(), GameTimeModeUI::MAXCOUNTTIME);
    EXPECT_EQ(Top("CountDownText")->Text(), "60");
    EXPECT_TRUE(Shown(Top("CountDownText")));

    Give(0, Stack(1, 0, 0));
    Drag(0, kNoCell);  // a piece that went back does not start it
    Step(64);
    EXPECT_EQ(screen->TimeLeft(), GameTimeModeUI::MAXCOUNTTIME);

    Drag(0, 4);
    ASSERT_EQ(screen->State(), GamePlayState::Playing);
    Step(10 * 64);
    EXPECT_NEAR(screen->TimeLeft(), 50, 0.05);
    EXPECT_EQ(Top("CountDownText")->Text(), "50");
}

// Either way a trial ends, the result shows its score, and the board takes no more moves.
TEST_F(TimeTrialTest, TheTrialEndsAtZeroOrWhenNoPieceFitsWithTheResultShowingItsScore) {
    struct Case {
        const char* name;
        bool fillBoard;  // every cell full but one, so the placed piece leaves none to fit
    };
    Start();
    for (const Case c : {Case{"the time runs out", false}, Case{"no piece fits", true}}) {
        SCOPED_TRACE(c.name);
        screen->ResetGame();
        if (c.fillBoard) {
            for (const auto& [key, cell] : screen->Maps()) {
                cell->ClearChesses();
                cell->PutOnDataToItem(key == 8 ? Stack(0, 6, 7) : Stack(1, 2, 3));
                cell->RefreshColor();
            }
        } else {
            screen->Maps().at(1)->PutOnDataToItem(Stack(1, 0, 0));
            screen->Maps().at(2)->PutOnDataToItem(Stack(1, 0, 0));
        }
        // A scoring row (or, on the full board, the last free slot) starts the clock.
        Give(0, c.fillBoard ? Stack(5, 0, 0) : Stack(1, 0, 0));
        Drag(0, c.fillBoard ? 8 : 0);
        const float started = Host().GetClock().Time();
        const int score = screen->CurrentScore();
        EXPECT_EQ(score, c.fillBoard ? 0 : 3);
        int frames = 0;
        while (screen->State() != GamePlayState::GameOver && frames < 70 * 64) {
            Step(1);
            ++frames;
        }
        ASSERT_EQ(screen->State(), GamePlayState::GameOver);
        const float lasted = Host().GetClock().Time() - started;
        if (c.fillBoard) {
            EXPECT_EQ(frames, 0);  // over with the move itself
        } else {
            EXPECT_NEAR(lasted, GameTimeModeUI::MAXCOUNTTIME, 1.0f / 64);
            EXPECT_EQ(screen->TimeLeft(), 0);
            EXPECT_EQ(Top("CountDownText")->Text(), "0");
        }
        Step(90);
        EXPECT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
        EXPECT_EQ(ResultScore(), std::to_string(score));

        // With the result and the game over's ad put aside, a drag reaches the tray: the piece
        // goes back and the board stays as the trial left it.
        Step(5 * 64);
        if (Ads().FullScreenAdUp()) sdk::SimulatedMediation()->CloseAd();
        Ui().CloseGameUI("GameOverUI");
        Step(30);
        ASSERT_FALSE(Ads().FullScreenAdUp());
        const auto before = Board();
        const int empty = c.fillBoard ? 8 : 3;
        DragBlock* piece = screen->Blocks()[1];
        Give(1, Stack(0, 4, 0));
        ASSERT_FALSE(piece->Used());
        Drag(1, empty);
        Step(20);
        EXPECT_EQ(Board(), before);
        EXPECT_FALSE(piece->Used());
        EXPECT_EQ(piece->GetNode().LocalPosition(), piece->OriginPos());
        EXPECT_EQ(screen->CurrentScore(), score);
        Ui().DestoryGameUI("GameOverUI");
    }
}

TEST_F(TimeTrialTest, EachEntryIsANewTrialAndAPauseSavesNothingOfIt) {
    Start();
    Give(0, Stack(1, 0, 0));
    Drag(0, 4);
    Step(64);
    const host::Vec2 back = Host()
                                .GetScene()
                                .Find("/UIRoot/MiddleCanvas/GameTimeModeUI/TopObj/BackBtn")
                                ->WorldPosition();
    Pointer(host::PointerEvent::Kind::Down, back);
    Pointer(host::PointerEvent::Kind::Up, back);
    Step(2);
    ASSERT_EQ(Current(), States().FindState("MenuState"));
    std::string error;
    ASSERT_TRUE(StartGameInMode("time", error)) << error;
    Step(40);
    EXPECT_EQ(screen->TimeLeft(), GameTimeModeUI::MAXCOUNTTIME);
    EXPECT_NE(screen->State(), GamePlayState::Playing);
    for (const auto& [key, cell] : screen->Maps()) EXPECT_TRUE(cell->IsNull()) << key;

    Give(0, Stack(1, 0, 0));
    Drag(0, 4);
    SendApp(host::AppEvent::Pause);
    EXPECT_FALSE(Host().Prefs().HasKey("Time_ChessesItem_1_1_Rings0"));
    EXPECT_FALSE(Host().Prefs().HasKey("Time_DragBlock_0_used"));
}

}  // namespace
