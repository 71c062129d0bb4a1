#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// A placed piece glides 0.1 s onto its cell before its move is resolved. What happens in that
// time (another drop, a pause, leaving the board) must never lose a piece, a line or a game.
namespace {

using testing_support::Game;
using testing_support::NodeIn;
using testing_support::ReadFile;

class ClassicMovesInFlightTest : public testing_support::ClassicRunnerFixture {
  protected:
    // Frames of 10 ms: a glide lasts ten of them, a quick drag four.
    static std::string Quick(const std::string& moves) {
        return "frametime 0.01\n" + moves + "frametime 0.0166667\n";
    }
};

TEST_F(ClassicMovesInFlightTest, TwoDropsInOneGlideKeepBothPiecesRingsAndTheRefill) {
    Game game;
    game.rows[1] = "020 000 020";
    game.tray = {"100", "020", "---"};
    // The second drop lands while the first still glides; the first one's end empties the tray.
    Play(game, Quick(QuickDrag(0, 0, 0) + QuickDrag(1, 1, 1)));
    EXPECT_EQ(CellRings(0, 0), "100");
    EXPECT_EQ(CellRings(0, 1) + CellRings(1, 1) + CellRings(2, 1), "000000000");  // its row went
    EXPECT_EQ(Pref("CurrentScore"), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string piece = "Classic_DragBlock_" + std::to_string(i) + "_";
        EXPECT_EQ(Pref(piece + "used"), 0) << i;
        EXPECT_GT(Pref(piece + "Rings0") + Pref(piece + "Rings1") + Pref(piece + "Rings2"), 0) << i;
    }
}

TEST_F(ClassicMovesInFlightTest, NoGameOverWhileALaterDropStillFreesRoomForTheLastPiece) {
    Game game;
    // Every big slot is taken, so the last piece (a big ring) fits nowhere until the second
    // drop completes the bottom row of colour 4 and frees two of them.
    game.rows = {"002 003 002", "003 002 003", "044 044 003"};
    game.tray = {"100", "040", "003"};
    Play(game, Quick(QuickDrag(0, 0, 0) + QuickDrag(1, 2, 2)));
    EXPECT_EQ(CellRings(0, 2) + CellRings(1, 2) + CellRings(2, 2), "000000003");
    EXPECT_EQ(Pref("GamePlayerState"), 3);  // still playing
    EXPECT_EQ(Pref("Classic_DragBlock_2_used"), 0);
}

TEST_F(ClassicMovesInFlightTest, APauseDuringTheGlideSavesTheMoveResolved) {
    Game game;
    game.rows[0] = "100 100 000";
    Save(game);
    const std::string script =
        "data data\nframes 40\n" + Quick(QuickDrag(0, 2, 0)) + "pause\ndump prefs saved.json\n";
    ASSERT_EQ(Run(script, "saved"), 0) << ReadFile(dir / "saved.err");
    prefs = ReadJson("saved.json");
    EXPECT_EQ(CellRings(0, 0) + CellRings(1, 0) + CellRings(2, 0), "000000000");
    EXPECT_EQ(Pref("CurrentScore"), 3);
    EXPECT_EQ(Pref("CurrentCombo"), 2);
    EXPECT_EQ(Pref("Classic_DragBlock_0_used"), 1);
}

// A line's cells break 0.1 s apart, so its last cell is empty for the game a while before its
// burst. A piece dropped there in that time keeps its ring on show once the burst has played,
// in the broken ring's slot or another.
TEST_F(ClassicMovesInFlightTest, ARingDroppedOnACellStillWaitingToBreakStaysDrawn) {
    for (const std::string dropped : {"030", "300"}) {
        Game game;
        game.rows[0] = "020 020 000";
        game.tray = {dropped, "020", "003"};
        // The row of 2s breaks from the left; the second drop lands before its last cell's turn.
        Play(game, Drag(1, 2, 0) + "frames 7\n" + QuickDrag(0, 2, 0), 3, "late" + dropped);
        EXPECT_EQ(CellRings(2, 0), dropped);
        EXPECT_EQ(Plays("Break_Ring"), 3) << dropped;
        for (int slot = 0; slot < 3; ++slot) {
            const host::Json image =
                Node("Layout/ChessesObj2/Index" + std::to_string(slot + 1)).Get("components").At(0);
            const std::string alpha = image.Get("color").AsString().substr(7);
            if (dropped[slot] == '0') {
                EXPECT_TRUE(!image.Contains("sprite") || alpha == "00") << dropped << " " << slot;
                continue;
            }
            EXPECT_EQ(alpha, "FF") << dropped << " " << slot;
            EXPECT_EQ(image.Get("sprite").AsString(), "color_3_" + std::to_string(slot)) << dropped;
        }
    }
}

TEST_F(ClassicMovesInFlightTest, LeavingWhileALineBreaksShowsTheBrokenCellsEmptyOnReturn) {
    Game game;
    game.rows[0] = "100 100 000";
    Save(game);
    const std::string back = "tap /" + testing_support::kScreen + "/TopObj/BackBtn\n";
    const std::string script = "data data\nframes 40\n" + Drag(0, 2, 0) + "frames 8\n" + back +
                               "seconds 2\nshow GameClassicModeUI\nseconds 1\n"
                               "dump scene scene.json\n";
    ASSERT_EQ(Run(script, "ghost"), 0) << ReadFile(dir / "ghost.err");
    EXPECT_EQ(ReadFile(dir / "ghost.log").find("is not active"), std::string::npos);
    scene = ReadJson("scene.json");
    for (int key = 0; key < 3; ++key) {
        const host::Json cell = Node("Layout/ChessesObj" + std::to_string(key));
        ASSERT_FALSE(cell.IsNull()) << key;
        for (const auto& ring : cell.Get("children").Elements()) {
            if (ring.Get("name").AsString().rfind("Index", 0) != 0) continue;
            const host::Json& image = ring.Get("components").At(0);
            // A ring is drawn when its image has a sprite and some opacity.
            const std::string color = image.Get("color").AsString();
            EXPECT_TRUE(!image.Contains("sprite") || color.substr(7) == "00")
                << key << " " << ring.Get("name").AsString() << " " << color;
        }
    }
}

}  // namespace
