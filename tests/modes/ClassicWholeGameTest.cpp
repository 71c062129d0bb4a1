#include <gtest/gtest.h>

#include <string>

#include "board/DragBlock.h"
#include "sdk/SampleAdSettings.h"
#include "tests/support/ClassicFixture.h"

// A whole Classic game from a fresh start to the result screen, every move a drag of the finger
// through the host's input, each chosen from the board as it stands.
namespace {

class ClassicWholeGameTest : public testing_support::ClassicFixture {
  protected:
    void Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }
    void DragOnto(DragBlock& piece, ChessesItem& cell) {
        const host::Vec2 at =
            cell.GetNode().WorldPosition() - host::Vec2{0, DragBlock::kFloatAbove};
        Pointer(host::PointerEvent::Kind::Down, piece.GetNode().WorldPosition());
        Step(6);
        Pointer(host::PointerEvent::Kind::Move, at + host::Vec2{0, -30});
        Pointer(host::PointerEvent::Kind::Move, at);
        Pointer(host::PointerEvent::Kind::Up, at);
        Step(90);
    }
    // Whether `piece` on `cell` removes anything: a cell of one colour, or a line of three cells
    // through it that all hold one of the piece's colours.
    static bool Eliminates(const GameClassicModeUI& screen, const RingsData& piece, int key) {
        std::vector<uint8_t> rings = screen.Maps().at(key)->CurrentData().Data();
        for (int k = 0; k < 3; ++k) {
            if (piece.Data()[k] != 0) rings[k] = piece.Data()[k];
        }
        if (rings[0] != 0 && rings[0] == rings[1] && rings[1] == rings[2]) return true;
        const int column = key % 3, row = key / 3;
        const auto holds = [&](int c, int r, uint8_t color) {
            return screen.Maps().at(c + r * 3)->CheckIsHaveColor(color);
        };
        for (uint8_t color : piece.Data()) {
            if (color == 0) continue;
            bool across = true, down = true, diagonal = column == row, anti = column + row == 2;
            for (int i = 0; i < 3; ++i) {
                across &= i == column || holds(i, row, color);
                down &= i == row || holds(column, i, color);
                diagonal &= i == column || holds(i, i, color);
                anti &= i == column || holds(i, 2 - i, color);
            }
            if (across || down || diagonal || anti) return true;
        }
        return false;
    }
};

TEST_F(ClassicWholeGameTest, AFreshStartPlayedByDragsEndsOnTheResultScreenWithTheBestStored) {
    sdk::OverrideSampleAdSetting("fillRate", "0");  // no revive offer, no interstitial
    GameClassicModeUI& screen = StartClassic();
    int moves = 0;
    while (Data().GetGameState() != GamePlayState::GameOver && moves < 200) {
        if (Ui().IsTheUIShowing("NewColorUI")) {  // a new colour is announced: tap it away
            const host::Vec2 ok =
                Scene().Find("/UIRoot/TopCanvas/NewColorUI/Root/Confirm")->WorldPosition();
            Pointer(host::PointerEvent::Kind::Down, ok);
            Pointer(host::PointerEvent::Kind::Up, ok);
            Step(40);
        }
        DragBlock* piece = nullptr;
        ChessesItem* target = nullptr;
        // Rings go where they remove nothing and onto the fullest cell, so that the board fills
        // up with cells of mixed colours and the game ends.
        int bestRank = -1;
        for (DragBlock* block : screen.Blocks()) {
            if (block->Used()) continue;
            for (const auto& [key, cell] : screen.Maps()) {
                if (!cell->CheckCanPutOn(block->Data())) continue;
                int filled = 0;
                for (uint8_t slot : cell->CurrentData().Data()) filled += slot != 0;
                const int rank = (Eliminates(screen, block->Data(), key) ? 0 : 10) + filled;
                if (rank > bestRank) bestRank = rank, piece = block, target = cell;
            }
        }
        ASSERT_NE(target, nullptr) << "a running game with no move, after " << moves;
        const int before = Data().GetCurrentScore();
        DragOnto(*piece, *target);
        ASSERT_GE(Data().GetCurrentScore(), before);

        ++moves;
    }
    Step(200);  // the closing clip, then the result
    EXPECT_EQ(Data().GetGameState(), GamePlayState::GameOver) << "after " << moves << " moves";
    EXPECT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
    EXPECT_GT(moves, 3);
    EXPECT_EQ(Data().GetClassicMaxScore(), Data().GetCurrentScore());  // a first game's record
}

}  // namespace
