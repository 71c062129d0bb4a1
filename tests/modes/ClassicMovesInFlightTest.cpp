#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// A placed piece glides 0.1 s onto its cell before its move is resolved. What happens in that
// time (another drop, a pause, leaving the board) must never lose a piece, a line or a game.
namespace {

using testing_support::Game;
using testing_support::NodeIn;
using testing_support::ReadFile;
using testing_support::TextOf;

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

// The back button pressed within the last move's glide, or just after it: the move is the
// player's, so it is resolved on the board and kept; what it leads to (the end of the game, after
// its line or at once, the notice of a colour its points unlock) is never shown over the menu,
// and the end is told when the board is back.
TEST_F(ClassicMovesInFlightTest, LeavingDuringTheLastGlideKeepsTheMoveAndShowsNothingOverTheMenu) {
    struct Case {
        std::string name;
        Game game;
        std::string drag, seed;
        // Shown after the move when the board stays, and when it is back (none: nothing).
        std::string after, onReturn;
        std::string row0, used;  // the top row's rings and the tray's spent slots
        int score, state;
        // The most frames between the drop and the back button: once the glide of a move that
        // ends the game at once is over, the offer covers the button.
        int lastFrame = 5;
    };
    Game end;  // the row of 1s goes, and then the big ring fits nowhere
    end.rows = {"145 167 023", "234 567 823", "345 678 234"};
    end.tray = {"100", "003", "---"};
    end.score = 160;
    end.best = 200;
    Game last = end;  // the same end with no line to break first
    last.rows = {"012 345 678", "123 456 781", "234 567 812"};
    last.tray = {"800", "020", "003"};
    Game unlock;  // 30 points: this seed's refill brings the fifth colour
    unlock.rows[0] = "100 100 000";
    unlock.tray = {"---", "---", "100"};
    unlock.score = 27;
    const Case cases[] = {
        {"end", end, Drag(0, 2, 0), "1", "MessageBoxUI", "MessageBoxUI", "045067023", "101", 163,
         4},
        {"last", last, Drag(0, 0, 0), "1", "MessageBoxUI", "MessageBoxUI", "812345678", "100", 160,
         4, 4},
        {"unlock", unlock, Drag(2, 2, 0), "4", "NewColorUI", "", "000000000", "000", 30, 3},
    };
    const auto showing = [](const host::Json& scene, const std::string& screen) {
        const host::Json node = NodeIn(scene, "UIRoot/TopCanvas/" + screen);
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    };
    const std::string back = "tap /" + testing_support::kScreen + "/TopObj/BackBtn\n";
    // The interstitial asked for on leaving is closed first.
    const std::string start = "ad close\ntap /UIRoot/BottomCanvas/MenuUI/MiddleObj/StartGameBtn\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Staying on the board, the move leads to its screen.
        Save(c.game);
        ASSERT_EQ(Run("data data\nseconds 3\n" + c.drag + "seconds 3\ndump scene stay.json\n",
                      "stay", "--seed " + c.seed),
                  0);
        ASSERT_TRUE(showing(ReadJson("stay.json"), c.after));
        for (int frames = 0; frames <= c.lastFrame; ++frames) {
            SCOPED_TRACE(std::to_string(frames) + " frames after the drop");
            Save(c.game);
            const std::string script = "data data\nseconds 3\n" + c.drag + "frames " +
                                       std::to_string(frames) + "\n" + back +
                                       "seconds 3\ndump scene menu.json\n" + start +
                                       "seconds 3\ndump scene board.json\npause\n"
                                       "dump prefs prefs.json\n";
            ASSERT_EQ(Run(script, "leave", "--seed " + c.seed), 0) << ReadFile(dir / "leave.err");
            const host::Json menu = ReadJson("menu.json");
            EXPECT_TRUE(
                NodeIn(menu, "UIRoot/BottomCanvas/MenuUI").Get("activeInHierarchy").AsBool());
            for (const char* screen : {"MessageBoxUI", "NewColorUI", "GameOverUI"}) {
                EXPECT_FALSE(showing(menu, screen)) << screen << " over the menu";
            }
            scene = ReadJson("board.json");
            prefs = ReadJson("prefs.json");
            EXPECT_EQ(TextOf(Node("TopObj/ScoreText")), std::to_string(c.score));
            for (const char* screen : {"MessageBoxUI", "NewColorUI"}) {
                EXPECT_EQ(showing(scene, screen), c.onReturn == screen) << screen << " on return";
            }
            EXPECT_EQ(CellRings(0, 0) + CellRings(1, 0) + CellRings(2, 0), c.row0);
            std::string used;
            for (int i = 0; i < 3; ++i) {
                used += std::to_string(Pref("Classic_DragBlock_" + std::to_string(i) + "_used"));
            }
            EXPECT_EQ(used, c.used);
            EXPECT_EQ(Pref("CurrentScore"), c.score);
            EXPECT_EQ(Pref("GamePlayerState"), c.state);
        }
    }
}

}  // namespace
