#include <gtest/gtest.h>

#include <string>

#include "modes/GameClassicModeUI.h"
#include "tests/support/ClassicFixture.h"

// The line streaks a board makes ahead of its next lines: not while screens come or go, not
// while a piece is held, and made again for a combo that has grown.
namespace {

using Kind = host::PointerEvent::Kind;

class LineEffectsAheadTest : public testing_support::ClassicFixture {
  protected:
    void Pointer(Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }
    // The streaks ready for the move's first two lines, as "first second".
    static std::string Ready(BoardModeUI& board) {
        return std::to_string(board.LineStreaksReady(0)) + " " +
               std::to_string(board.LineStreaksReady(1));
    }
};

TEST_F(LineEffectsAheadTest, MadeOnlyInFramesWithNoScreenChangingAndNoPieceHeld) {
    Step(1);
    Ui().CloseGameUI("GDPRUI");
    std::string error;
    ASSERT_TRUE(StartGameInMode("classic", error)) << error;
    auto* board = Ui().FindScreenAs<BoardModeUI>(GameClassicModeUI::NAME);
    ASSERT_NE(board, nullptr);
    // The menu plays its closing animation over the board.
    int closing = 0;
    for (; Ui().IsTheUIShowing("MenuUI") && closing < 300; ++closing) {
        EXPECT_EQ(Ready(*board), "0 0") << "frame " << closing;
        Step();
    }
    EXPECT_GT(closing, 5);
    Step(8);
    // Combo 1: one streak for the first line, two for the second.
    EXPECT_EQ(Ready(*board), "1 2");

    // Held, a piece keeps the work for later, however far the combo has grown.
    const host::Vec2 slot = board->Blocks()[0]->GetNode().WorldPosition();
    Pointer(Kind::Down, slot);
    board->ChangeComboNum(2);
    Step(30);
    EXPECT_EQ(Ready(*board), "1 2");
    Pointer(Kind::Cancel, slot);  // back to its slot, no move made
    Step(30);
    EXPECT_EQ(Ready(*board), "3 4");
}

// Left for the menu, the board's root is hidden and its making stops; shown again, it goes on.
TEST_F(LineEffectsAheadTest, ABoardShownAgainMakesThemForItsGrownCombo) {
    GameClassicModeUI& board = StartClassic();
    EXPECT_EQ(Ready(board), "1 2");
    board.BtnEvnt_BackBtn();
    Step(60);
    ASSERT_FALSE(Ui().IsTheUIShowing(GameClassicModeUI::NAME));
    std::string error;
    ASSERT_TRUE(StartGameInMode("classic", error)) << error;
    Step(60);
    board.ChangeComboNum(1);
    Step(30);
    EXPECT_EQ(Ready(board), "2 3");
}

}  // namespace
