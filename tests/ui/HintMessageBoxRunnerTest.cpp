/*
 * Builds runner scripts as text, runs them, and compares the scene and preference dumps they leave
 * behind. Each script dumps the scene once while the box is open and, after a tap on one of its
 * buttons, the tests look at the state that follows. Sure and Cancel go through the same script,
 * so the button tapped is what makes the results differ.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/data/Json.h"
#include "tests/support/ClassicRunnerFixture.h"

// The confirmation box where the game asks for it, played through the runner with real taps:
// the menu's back key and the board's reset button.
namespace {

using testing_support::NodeIn;
using testing_support::TextOf;

// Kept without a leading slash, as the lookups in a dump take it; TapBox adds the slash that the
// tap command uses.
const std::string kBox = "UIRoot/TopCanvas/HintMessageBoxUI";

class HintMessageBoxRunnerTest : public testing_support::ClassicRunnerFixture {
  protected:
    static std::string TapBox(const std::string& button) {
        return "tap /" + kBox + "/Root/" + button + "\n";
    }
    // Reads the state in the hierarchy, so a node that is itself on but sits under a hidden parent
    // counts as not active.
    static bool Active(const host::Json& scene, const std::string& path) {
        return NodeIn(scene, path).Get("activeInHierarchy").AsBool();
    }
};

TEST_F(HintMessageBoxRunnerTest, TheMenuExitBoxSavesAndQuitsOnSureAndOnlyClosesOnCancel) {
    struct Case {
        const char* button;
        bool quits;
    };
    for (const Case& c : {Case{"Sure", true}, Case{"Cancel", false}}) {
        SCOPED_TRACE(c.button);
        // A player past the consent screen, with nothing else stored yet.
        std::filesystem::remove_all(dir / "data");
        // The directory is made anew for each case. Otherwise the preferences written by the Sure
        // run would still be there for the Cancel run and spoil the check on the stored key.
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.json") << R"({"_isOpenGDPR": {"int": 1}})";
        const std::string script = "data data\nframes 10\nback\nframes 3\ndump scene box.json\n" +
                                   TapBox(c.button) + "frames 5\ndump scene after.json\n";
        ASSERT_EQ(Run(script, "exit"), 0) << testing_support::ReadFile(dir / "exit.err");
        const host::Json box = ReadJson("box.json"), after = ReadJson("after.json");
        ASSERT_TRUE(Active(box, kBox));
        EXPECT_EQ(TextOf(NodeIn(box, kBox + "/Root/TitleBG/Title")), "Leave the game?");
        EXPECT_TRUE(Active(box, kBox + "/Root/Cancel"));

        // The quit comes at the end of the tap's second frame: no frame runs after it.
        const int64_t frames = after.Get("frame").AsInt() - box.Get("frame").AsInt();
        // The tap takes two frames. After Sure the dump still gets written, but the five frames
        // asked for do not run, so the difference is 2; after Cancel it is 2 + 5 = 7.
        EXPECT_EQ(frames, c.quits ? 2 : 7);
        const std::string prefs = testing_support::ReadFile(dir / "data" / "prefs.json");
        // The key is looked for in the raw file: it must be stored by the run that quits and be
        // absent after the one that only closes the box.
        EXPECT_EQ(prefs.find("\"BackSpaceCount\"") != std::string::npos, c.quits) << prefs;
        if (!c.quits) {
            EXPECT_FALSE(Active(after, kBox));
            EXPECT_TRUE(Active(after, "UIRoot/BottomCanvas/MenuUI"));
        }
    }
}

TEST_F(HintMessageBoxRunnerTest, TheBoardsResetRunsOnlyWhenConfirmed) {
    testing_support::Game game;
    // Each group of three digits is a cell and each digit a ring of it, so cell (0, 0) holds "100"
    // and cell (1, 1) holds "020".
    game.rows = {"100 000 000", "000 020 000", "000 000 000"};
    game.score = 30;
    game.combo = 2;
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "Sure" : "Cancel");
        const std::string moves = "tap /" + testing_support::kScreen +
                                  "/TopObj/RefreshGameBtn\nframes 3\ndump scene box.json\n" +
                                  TapBox(confirm ? "Sure" : "Cancel");
        // Both answers start from the same game, under different run names, so the confirmed reset
        // cannot leak into the cancelled one.
        Play(game, moves, 2, confirm ? "sure" : "cancel");
        const host::Json box = ReadJson("box.json");
        ASSERT_TRUE(Active(box, kBox));
        EXPECT_EQ(TextOf(NodeIn(box, kBox + "/Root/TitleBG/Title")), "Start over?");
        EXPECT_EQ(TextOf(NodeIn(box, kBox + "/Root/Info")),
                  "Your current score will be lost.\nStart a new game?");
        EXPECT_FALSE(Active(scene, kBox));
        // A reset empties both cells and sets the score to 0; Cancel must leave the rings and the
        // 30 points as they were.
        EXPECT_EQ(CellRings(0, 0), confirm ? "000" : "100");
        EXPECT_EQ(CellRings(1, 1), confirm ? "000" : "020");
        EXPECT_EQ(Pref("CurrentScore"), confirm ? 0 : 30);
    }
}

}  // namespace
