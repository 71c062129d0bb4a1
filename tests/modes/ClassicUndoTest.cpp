#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// Undo in a Classic game through the runner: the tray a refill replaced comes back, and the
// undone game is what the next start resumes.
namespace {

class ClassicUndoTest : public testing_support::ClassicRunnerFixture {};

TEST_F(ClassicUndoTest, AnUndoAfterTheTraysLastPieceBringsTheOldTrayBackAndTheNextStartKeepsIt) {
    testing_support::Game game;
    game.score = 20;
    // Three quiet placements: the third empties the tray and a new one comes; then undo.
    Play(game,
         Drag(0, 0, 0) + "frames 30\n" + Drag(1, 2, 0) + "frames 30\n" + Drag(2, 0, 2) +
             "frames 60\ntap /" + testing_support::kScreen + "/TopObj/RollBackBtn\nframes 30\n",
         1, "undo");
    const auto check = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(CellRings(0, 0), "100");
        EXPECT_EQ(CellRings(2, 0), "020");
        EXPECT_EQ(CellRings(0, 2), "000");  // the undone placement
        EXPECT_EQ(Pref("Classic_DragBlock_0_used"), 1);
        EXPECT_EQ(Pref("Classic_DragBlock_1_used"), 1);
        EXPECT_EQ(Pref("Classic_DragBlock_2_used"), 0);  // the third piece is back in its slot
        EXPECT_EQ(Pref("Classic_DragBlock_2_Rings2"), 3);
        EXPECT_EQ(Pref("CurrentScore"), 20);
        EXPECT_EQ(Pref("BackSpaceCount"), 2);
    };
    check("after the undo");
    // The next start resumes the undone game as it was saved.
    ASSERT_EQ(Run("data data\nframes 40\ndump scene again-scene.json\npause\n"
                  "dump prefs again-prefs.json\n",
                  "again"),
              0);
    prefs = ReadJson("again-prefs.json");
    scene = ReadJson("again-scene.json");
    check("after a new start");
    EXPECT_EQ(testing_support::TextOf(Node("TopObj/ScoreText")), "20");
}

}  // namespace
