#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "modes/GameDoubleModeUI.h"
#include "modes/GameOneRingModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "tests/support/ClassicFixture.h"

// The cell lit on the frame before a release is the cell under the piece as drawn and the cell it
// lands in, and with no cell lit it goes back to the tray, on every board: checked with real
// pointer events at release points a few units apart along lines through every row, column and
// gap of the board, and for pieces pressed and let go without a drag.
namespace {

using Kind = host::PointerEvent::Kind;

// Units between release points: less than the narrowest gap between cells (7.2 on Double's
// board) and than the last step of the drag, so that every edge band holds points.
constexpr float kStep = 4;
// The drag's last step, along the sweep line: enough to cross an edge just before the release.
constexpr float kLastStep = 6;
// Past the board's outer edges on each side.
constexpr float kMargin = 12;

struct Board {
    std::vector<ChessesItem*> cells;  // by key
    std::vector<DragBlock*> pieces;
    DragBlock* piece = nullptr;  // the middle one
    std::function<void()> newGame;
};

class DropOnLitCellTest : public testing_support::ClassicFixture,
                          public ::testing::WithParamInterface<const char*> {
  protected:
    Board Open(const char* mode) {
        Board board;
        if (std::string(mode) == "time") {
            auto* trial = StartTimeTrial();
            if (!trial) return board;
            for (const auto& [key, cell] : trial->Maps()) board.cells.push_back(cell);
            board.pieces = trial->Blocks();
            board.piece = trial->Blocks().at(1);
            board.newGame = [trial] { trial->ResetGame(); };
            return board;
        }
        const std::string name = mode == std::string("classic")  ? GameClassicModeUI::NAME
                                 : mode == std::string("double") ? GameDoubleModeUI::NAME
                                                                 : GameOneRingModeUI::NAME;
        BoardModeUI& screen = StartBoard(mode, name.c_str());
        for (const auto& [key, cell] : screen.Maps()) board.cells.push_back(cell);
        board.pieces = screen.Blocks();
        board.piece = screen.Blocks().at(1);
        board.newGame = [&screen] { screen.ResetGame(); };
        return board;
    }

    void Pointer(Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }

    static bool Lit(const ChessesItem* cell) {
        const host::Node* glow = cell->GetNode().Find("ItemFG");
        return glow && glow->ActiveSelf();
    }
    static std::string Name(const ChessesItem* cell) {
        return cell ? cell->GetNode().Name() : std::string("no cell");
    }
    // The one lit cell, or none; a second lit cell fails the test.
    static ChessesItem* LitCell(const Board& board) {
        ChessesItem* lit = nullptr;
        for (ChessesItem* cell : board.cells) {
            if (!Lit(cell)) continue;
            EXPECT_EQ(lit, nullptr) << Name(lit) << " and " << Name(cell) << " both lit";
            lit = cell;
        }
        return lit;
    }
    // A fresh game whose piece rests in its slot at full size.
    void NewGame(const Board& board) {
        board.newGame();
        Host().Tweens().KillByTarget(&board.piece->GetNode());
        board.piece->GetNode().SetScale({1, 1});
        board.piece->ResetPos();
    }

    // Presses the piece at `press`, runs `hold` (the frames while it is held) and lets go with
    // `idle` frames between the last of them and the release; then checks that the piece went to
    // the cell lit on the frame before the release, or back to the tray with none lit.
    void DropAndCheck(const Board& board, host::Vec2 press, const std::function<void()>& hold,
                      host::Vec2 release, int idle, const std::string& where) {
        NewGame(board);
        const RingsData rings = board.piece->Data();
        const host::Vec2 home = board.piece->GetNode().WorldPosition();
        Pointer(Kind::Down, press);
        hold();
        Step(idle);
        const bool picked = !(board.piece->GetNode().WorldPosition() == home);
        ChessesItem* lit = LitCell(board);
        ChessesItem* under = nullptr;  // where the piece is drawn
        for (ChessesItem* cell : board.cells) {
            if (cell->GetNode().WorldRect().Contains(board.piece->GetNode().WorldPosition())) {
                under = cell;
            }
        }
        Pointer(Kind::Up, release);
        ChessesItem* landed = nullptr;
        for (ChessesItem* cell : board.cells) {
            if (!cell->IsNull()) landed = cell;
        }
        ++drops;
        if (lit) reached.insert(lit);
        if (picked && lit == under && landed == lit && board.piece->Used() == (lit != nullptr)) {
            return;
        }
        if (++faults <= 5) {
            ADD_FAILURE() << where << ", " << idle
                          << " idle frames: " << (picked ? "" : "not picked up, ") << "under "
                          << Name(under) << ", lit " << Name(lit) << ", landed in " << Name(landed)
                          << (board.piece->Used() ? ", piece used" : ", piece in the tray");
        }
        EXPECT_TRUE(!landed || landed->CurrentData().IsEqual(rings));
    }

    // Release points along lines through every column, row and gap of the board, reached by a
    // last drag step of kLastStep along the line (alternately from either side).
    void SweepDrags(const Board& board) {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        std::set<float> xs, ys;
        for (const ChessesItem* cell : board.cells) {
            const host::Rect r = cell->GetNode().WorldRect();
            minX = std::min(minX, r.min.x);
            maxX = std::max(maxX, r.max.x);
            minY = std::min(minY, r.min.y);
            maxY = std::max(maxY, r.max.y);
            xs.insert(cell->GetNode().WorldPosition().x);
            ys.insert(cell->GetNode().WorldPosition().y);
        }
        const auto withGaps = [](const std::set<float>& centres) {
            std::vector<float> lines(centres.begin(), centres.end());
            for (auto a = centres.begin(), b = std::next(a); b != centres.end(); ++a, ++b) {
                lines.push_back((*a + *b) / 2);
            }
            return lines;
        };
        const host::Vec2 lift{0, DragBlock::kFloatAbove};
        const host::Vec2 home = board.piece->GetNode().WorldPosition();
        int n = 0;
        const auto sweep = [&](host::Vec2 from, host::Vec2 along, float length) {
            for (float t = 0; t <= length; t += kStep, ++n) {
                const host::Vec2 at = from + along * t;
                const host::Vec2 before = at - along * (n % 2 ? kLastStep : -kLastStep);
                std::ostringstream where;
                where << "piece at (" << at.x << ", " << at.y << ") from (" << before.x << ", "
                      << before.y << ")";
                const auto hold = [&] {
                    Pointer(Kind::Move, (home + before) * 0.5f - lift);
                    Pointer(Kind::Move, before - lift);
                    Pointer(Kind::Move, at - lift);
                };
                for (int idle : {0, 3}) {
                    DropAndCheck(board, home, hold, at - lift, idle, where.str());
                }
            }
        };
        for (float x : withGaps(xs)) {
            sweep({x, minY - kMargin}, {0, 1}, maxY - minY + 2 * kMargin);
        }
        for (float y : withGaps(ys)) {
            sweep({minX - kMargin, y}, {1, 0}, maxX - minX + 2 * kMargin);
        }
    }

    // Presses all over the piece and lets go without a drag: it rises from the press point to
    // float above it, into the board's bottom row for presses in its upper part.
    void SweepRises(const Board& board) {
        NewGame(board);
        const host::Rect r = board.piece->GetNode().WorldRect();
        const auto still = [] {};
        for (float x : {r.min.x + 4, (r.min.x + r.max.x) / 2, r.max.x - 4}) {
            for (float y = r.min.y + 2; y < r.max.y; y += kStep) {
                std::ostringstream where;
                where << "pressed at (" << x << ", " << y << ") and not moved";
                for (int idle : {1, 3, 5, 8}) {
                    DropAndCheck(board, {x, y}, still, {x, y}, idle, where.str());
                }
            }
        }
    }

    int drops = 0, faults = 0;
    std::set<const ChessesItem*> reached;
};

TEST_P(DropOnLitCellTest, ThePieceLandsOnTheLitCellOrGoesBack) {
    const Board board = Open(GetParam());
    ASSERT_NE(board.piece, nullptr);
    SweepDrags(board);
    SweepRises(board);
    EXPECT_EQ(faults, 0) << "of " << drops << " drops";
    EXPECT_EQ(reached.size(), board.cells.size());  // the sweep lit every cell
}

// A piece still held when the game ends (pressed while the last move glides, or held when the
// time trial's minute runs out) can no longer be placed: no cell stays lit under it, and let go
// it goes back to its slot.
using HeldAtTheEndTest = DropOnLitCellTest;

TEST_P(HeldAtTheEndTest, APieceHeldWhenTheGameEndsIsNotLitAndGoesBack) {
    const std::string mode = GetParam();
    const Board board = Open(mode.c_str());
    ASSERT_NE(board.piece, nullptr);
    NewGame(board);
    ChessesItem* first = board.cells.front();
    DragBlock* dropped = board.pieces.front();
    const host::Vec2 lift{0, DragBlock::kFloatAbove};
    if (mode == "classic") {
        // Every slot taken but the first cell's small one, which the other piece fills.
        const char* rows[] = {"012", "345", "678", "123", "456", "781", "234", "567", "812"};
        for (std::size_t i = 0; i < board.cells.size(); ++i) {
            RingsData rings;
            for (int slot = 0; slot < 3; ++slot) {
                rings.InsertData(slot, static_cast<uint8_t>(rows[i][slot] - '0'));
            }
            board.cells[i]->PutOnDataToItem(rings);
            board.cells[i]->RefreshColor();
        }
        dropped->SetData({8, 0, 0});
        board.piece->SetData({0, 2, 0});
        board.pieces.back()->SetData({0, 0, 3});
    }
    Step(40);
    // The first move; in Classic its glide ends the game, in the time trial it starts the clock.
    Pointer(Kind::Down, dropped->GetNode().WorldPosition());
    Pointer(Kind::Move, first->GetNode().WorldPosition() - lift);
    Pointer(Kind::Up, first->GetNode().WorldPosition() - lift);
    const RingsData firstRings = first->CurrentData();
    // The piece pressed at once rises into the bottom row, lit while the game still goes on.
    Pointer(Kind::Down, board.piece->GetNode().WorldPosition());
    if (mode == "time") {
        Step(8);
        EXPECT_NE(LitCell(board), nullptr);
        Step(130, 0.5f);  // past the minute
    } else {
        Step(20);
    }
    EXPECT_EQ(LitCell(board), nullptr);
    const auto rings = [&board] {
        std::vector<std::vector<uint8_t>> all;
        for (const ChessesItem* cell : board.cells) all.push_back(cell->CurrentData().Data());
        return all;
    };
    const auto before = rings();
    Pointer(Kind::Up, board.piece->GetNode().WorldPosition());
    Step(20);
    EXPECT_EQ(board.piece->GetNode().LocalPosition(), board.piece->OriginPos());
    EXPECT_FALSE(board.piece->Used());
    EXPECT_EQ(LitCell(board), nullptr);
    EXPECT_EQ(rings(), before);
    EXPECT_TRUE(first->CurrentData().IsEqual(firstRings));  // the first move's rings stayed
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, DropOnLitCellTest,
                         ::testing::Values("classic", "double", "onering", "time"));
// The board modes share Classic's loop; the time trial has its own.
INSTANTIATE_TEST_SUITE_P(BothLoops, HeldAtTheEndTest, ::testing::Values("classic", "time"));

}  // namespace
