#include <gtest/gtest.h>

#include <string>

#include "board/DragBlock.h"
#include "modes/BoardKeys.h"
#include "modes/GameDoubleModeUI.h"
#include "modes/GameOneRingModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "sdk/SampleAdSettings.h"
#include "tests/support/ClassicFixture.h"

// Boards played with keys only: pieces chosen, moved cell by cell and dropped through the host's
// key input, the lit cell being where the piece lands.
namespace {

class KeyboardPlayTest : public testing_support::ClassicFixture {
  protected:
    void Key(int code, int framesAfter = 2) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.keys = {{code, true}, {code, false}};
        StepInput(in);
        Step(framesAfter);
    }
    BoardKeys& Keys(BoardModeUI&) {
        BoardKeys* keys = Scene().FindComponent<BoardKeys>();  // the board on show
        EXPECT_NE(keys, nullptr);
        return *keys;
    }
    static int Filled(const ChessesItem& cell) {
        int rings = 0;
        for (uint8_t ring : cell.CurrentData().Data()) rings += ring != 0;
        return rings;
    }
    static bool Lit(const ChessesItem* cell) {
        const host::Node* glow = cell->GetNode().Find("ItemFG");
        return glow && glow->ActiveSelf();
    }
    static const ChessesItem* LitCell(const BoardModeUI& board) { return LitCell(board.Maps()); }
    static const ChessesItem* LitCell(const CommonFunction::CellMap& cells) {
        const ChessesItem* lit = nullptr;
        for (const auto& [key, cell] : cells) {
            if (!Lit(cell)) continue;
            EXPECT_EQ(lit, nullptr) << "two cells lit";
            lit = cell;
        }
        return lit;
    }
    // Arrow keys from the cursor's cell to `target`, one cell a press.
    void SteerTo(BoardModeUI& board, int target) { SteerTo(board.Maps(), target); }
    void SteerTo(const CommonFunction::CellMap& cells, int target) {
        BoardKeys& keys = *Scene().FindComponent<BoardKeys>();
        for (int i = 0; i < 8 && keys.CursorCell() != target; ++i) {
            const host::Vec2 from = cells.at(keys.CursorCell())->GetNode().WorldPosition();
            const host::Vec2 to = cells.at(target)->GetNode().WorldPosition();
            const host::Vec2 d = to - from;
            if (std::abs(d.x) > std::abs(d.y)) {
                Key(d.x > 0 ? host::kKeyRight : host::kKeyLeft);
            } else {
                Key(d.y > 0 ? host::kKeyUp : host::kKeyDown);
            }
        }
        ASSERT_EQ(keys.CursorCell(), target);
    }
    // A visible dialog's first control is focused by the first key and pressed by the second.
    void ConfirmDialog() {
        Key(host::kKeyEnter);
        Key(host::kKeyEnter, 40);
    }
};

TEST_F(KeyboardPlayTest, AWholeClassicGamePlayedWithKeysOnlyEndsOnTheResultScreen) {
    sdk::OverrideSampleAdSetting("fillRate", "0");  // no revive offer, no interstitial
    GameClassicModeUI& screen = StartClassic();
    int moves = 0;
    while (Data().GetGameState() != GamePlayState::GameOver && moves < 200) {
        if (Ui().IsTheUIShowing("NewColorUI")) {
            ConfirmDialog();
            ASSERT_FALSE(Ui().IsTheUIShowing("NewColorUI")) << "Enter did not press its button";
        }
        int slot = -1, target = -1, bestFill = -1;
        // The fullest cell that takes a piece, so the board fills up and the game ends.
        for (std::size_t i = 0; i < screen.Blocks().size(); ++i) {
            if (screen.Blocks()[i]->Used()) continue;
            for (const auto& [key, cell] : screen.Maps()) {
                if (!cell->CheckCanPutOn(screen.Blocks()[i]->Data())) continue;
                const int filled = Filled(*cell);
                if (filled > bestFill) bestFill = filled, slot = static_cast<int>(i), target = key;
            }
        }
        ASSERT_GE(target, 0) << "a running game with no move, after " << moves;
        DragBlock* piece = screen.Blocks()[static_cast<std::size_t>(slot)];
        Key(host::kKeyDigit1 + slot, 8);
        ASSERT_TRUE(piece->Held()) << "move " << moves;
        SteerTo(screen, target);
        Step(8);
        // What is lit is the cursor's cell, with the piece over it as a finger would hold it.
        ASSERT_EQ(LitCell(screen), screen.Maps().at(target));
        const host::Vec2 gap =
            piece->GetNode().WorldPosition() - screen.Maps().at(target)->GetNode().WorldPosition();
        ASSERT_LT(std::abs(gap.x) + std::abs(gap.y), 1.0f) << gap.x << ", " << gap.y;
        Key(host::kKeyEnter, 150);  // the clears, the refill and its new-colour notice
        ASSERT_TRUE(piece->Used() || !piece->Held()) << "not placed by Enter";
        ++moves;
    }
    Step(200);
    EXPECT_EQ(Data().GetGameState(), GamePlayState::GameOver) << "after " << moves << " moves";
    EXPECT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
    EXPECT_GT(moves, 3);
    EXPECT_EQ(Data().GetClassicMaxScore(), Data().GetCurrentScore());
}

TEST_F(KeyboardPlayTest, EscapePutsAHeldPieceBackAndOnlyThenLeavesTheBoard) {
    GameClassicModeUI& screen = StartClassic();
    DragBlock* piece = screen.Blocks().front();
    const host::Vec2 slot = piece->GetNode().WorldPosition();
    Key(host::kKeyEnter, 8);  // the first piece, over the middle cell
    ASSERT_TRUE(piece->Held());
    ASSERT_NE(LitCell(screen), nullptr);
    Key(host::kKeyBack, 30);
    EXPECT_FALSE(piece->Held());
    EXPECT_FALSE(piece->Used());
    EXPECT_EQ(LitCell(screen), nullptr);
    const host::Vec2 gap = piece->GetNode().WorldPosition() - slot;
    EXPECT_LT(std::abs(gap.x) + std::abs(gap.y), 1.0f) << "not back in its slot";
    EXPECT_TRUE(Ui().IsTheUIShowing(GameClassicModeUI::NAME)) << "the board was left";
    Key(host::kKeyBack, 60);  // nothing held now: the back key does what it always does
    EXPECT_FALSE(Ui().IsTheUIShowing(GameClassicModeUI::NAME));
}

TEST_F(KeyboardPlayTest, UndoAndATouchTakeOverFromTheKeys) {
    GameClassicModeUI& screen = StartClassic();
    const int target = screen.Maps().begin()->first;
    Key(host::kKeyDigit1, 8);
    SteerTo(screen, target);
    Key(host::kKeySpace, 90);
    ASSERT_TRUE(screen.Blocks()[0]->Used());
    ASSERT_GT(Filled(*screen.Maps().at(target)), 0);
    Key(host::kKeyU, 60);  // the undo button, as a tap on it
    EXPECT_EQ(Filled(*screen.Maps().at(target)), 0);
    EXPECT_FALSE(screen.Blocks()[0]->Used());

    // A finger anywhere puts the piece the keys hold back.
    Key(host::kKeyDigit1 + 1, 8);
    ASSERT_TRUE(screen.Blocks()[1]->Held());
    host::FrameInput touch;
    touch.pointers = {{host::PointerEvent::Kind::Down, 0, {1, 1}}};
    StepInput(touch);
    touch.pointers = {{host::PointerEvent::Kind::Up, 0, {1, 1}}};
    StepInput(touch);
    Step(20);
    EXPECT_FALSE(screen.Blocks()[1]->Held());
    EXPECT_FALSE(screen.Blocks()[1]->Used());
    EXPECT_EQ(LitCell(screen), nullptr);
}

// On every board the cursor reaches every cell, each lit in turn as under a finger, and the
// piece lands on the cursor's cell.
class KeyboardEveryBoardTest : public KeyboardPlayTest,
                               public ::testing::WithParamInterface<const char*> {
  protected:
    struct Board {
        const CommonFunction::CellMap* cells = nullptr;
        const std::vector<DragBlock*>* pieces = nullptr;
    };
    Board Open(const std::string& mode) {
        if (mode == "time") {
            auto* trial = StartTimeTrial();
            return trial ? Board{&trial->Maps(), &trial->Blocks()} : Board{};
        }
        const char* name = mode == "classic"  ? GameClassicModeUI::NAME
                           : mode == "double" ? GameDoubleModeUI::NAME
                                              : GameOneRingModeUI::NAME;
        BoardModeUI& screen = StartBoard(mode.c_str(), name);
        return {&screen.Maps(), &screen.Blocks()};
    }
};

TEST_P(KeyboardEveryBoardTest, TheCursorLightsEveryCellAndThePieceLandsOnIt) {
    const Board board = Open(GetParam());
    ASSERT_NE(board.cells, nullptr);
    Key(host::kKeyDigit1 + 1, 8);
    ASSERT_TRUE(board.pieces->at(1)->Held());
    for (const auto& [key, cell] : *board.cells) {
        SteerTo(*board.cells, key);
        Step(8);
        EXPECT_EQ(LitCell(*board.cells), cell) << "cell " << key;
    }
    const int target = board.cells->begin()->first;
    SteerTo(*board.cells, target);
    Key(host::kKeyEnter, 40);
    EXPECT_TRUE(board.pieces->at(1)->Used());
    EXPECT_GT(Filled(*board.cells->at(target)), 0) << "not on the cursor's cell";
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, KeyboardEveryBoardTest,
                         ::testing::Values("classic", "double", "onering", "time"));

}  // namespace
