/*
 * Plays the main menu from outside: each test writes a preferences store, runs a script of taps,
 * drags and frame waits through the runner, then checks the JSON dumps the script left behind. The
 * store has to be on disk before the run, and a dump can be read only after it. SaveMenuPrefs and
 * the fixture's Save prepare the store, Tap and Swipe build script text, and Menu, Component,
 * Interactable and Sprite pick values out of a dump. Checks through Pref, CellRings and Node come
 * after the test has loaded `scene` and `prefs`.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/data/Json.h"
#include "tests/support/ClassicRunnerFixture.h"

// The main menu, played through the runner with real taps and drags.
namespace {

using testing_support::NodeIn;
using testing_support::TextOf;

// Written without a leading slash, the form NodeIn is given; Tap puts the slash in front for the
// script.
const std::string kMenu = "UIRoot/BottomCanvas/MenuUI";
// The centre of the mode pages on the canvas.
const std::string kPageY = "-80";

class MenuUITest : public testing_support::ClassicRunnerFixture {
  protected:
    // Stored values for a player who has seen the consent screen and has no running game.
    void SaveMenuPrefs(int classicBest, int doubleBest, int oneBest, int mode = 1,
                       int timeBest = 0) {
        host::Json prefs = host::Json::MakeObject();
        // Each value is wrapped as {"int": v}, the same shape the tests read back with Get("int")
        // from a dumped store.
        for (const auto& [key, v] : {std::pair<const char*, int>{"_isOpenGDPR", 1},
                                     {"ClassicMaxScore", classicBest},
                                     {"DoubleMaxScore", doubleBest},
                                     {"OneMaxScore", oneBest},
                                     {"TimeMaxScore", timeBest},
                                     {"GameMode", mode}}) {
            host::Json entry = host::Json::MakeObject();
            entry.Set("int", v);
            prefs.Set(key, entry);
        }
        // An ofstream does not create missing directories, so the folder must exist first; one
        // left by an earlier pass of a loop is no error.
        std::filesystem::create_directories(dir / "data");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the runner starts. Opening it truncates, so a later case replaces the whole store of the
        // one before.
        std::ofstream(dir / "data" / "prefs.json") << prefs.Dump(2);
    }
    // A failed ASSERT leaves only this helper: the calling test carries on and its later dump
    // checks may fail too. The runner's error text printed here is then the first thing to read.
    void RunScript(const std::string& script, const std::string& name) {
        ASSERT_EQ(Run("data data\n" + script, name), 0)
            << testing_support::ReadFile(dir / (name + ".err"));
    }
    host::Json Menu(const std::string& dump, const std::string& path) const {
        // An empty path means the menu's own node, so no slash is added behind kMenu.
        return NodeIn(ReadJson(dump), kMenu + (path.empty() ? "" : "/" + path));
    }
    static std::string Tap(const std::string& path) { return "tap /" + kMenu + "/" + path + "\n"; }
    // A drag across the pages by `dx` units in `steps` moves, released where it ends.
    static std::string Swipe(int dx, int steps) {
        std::string out = "down 0 " + kPageY + "\n";
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps the integer steps even and lands the last move on
            // `dx`: -200 in 5 steps gives -40, -80, -120, -160, -200. Fewer steps over a distance
            // make bigger moves, which is how a fling differs from a slow drag here.
            out += "move " + std::to_string(dx * i / steps) + " " + kPageY + "\n";
        }
        return out + "up " + std::to_string(dx) + " " + kPageY + "\n";
    }
    // Takes the first component that has both the kind and the key. Callers pass -9 as the
    // fallback, which is neither a page index nor a scroll position, so a missing component or key
    // fails the check instead of passing as page 0.
    static double Component(const host::Json& node, const std::string& kind, const std::string& key,
                            double fallback) {
        for (const auto& c : node.Get("components").Elements()) {
            if (c.Get("kind").AsString() == kind && c.Contains(key)) return c.Get(key).AsNumber();
        }
        return fallback;
    }
    static bool Interactable(const host::Json& button) {
        for (const auto& c : button.Get("components").Elements()) {
            // The mere presence of the key counts as disabled; its value is not read. A node with
            // no UIButton also reads as not interactable, so an expectation of false does not
            // prove the button is there.
            if (c.Get("kind").AsString() == "UIButton") return !c.Contains("interactable");
        }
        return false;
    }
    // The first component with a sprite key decides; a node without one gives an empty string.
    static std::string Sprite(const host::Json& node) {
        for (const auto& c : node.Get("components").Elements()) {
            if (c.Contains("sprite")) return c.Get("sprite").AsString();
        }
        return {};
    }
};

TEST_F(MenuUITest, StartOpensTheSelectedBoardOnlyOnceTheClosingClipHasPlayed) {
    SaveMenuPrefs(0, 0, 0);
    // Two dumps bracket the closing clip: 4 frames after the tap the menu is still up and the
    // board has no node in the scene yet, 30 frames later they have changed places.
    RunScript("frames 30\n" + Tap("MiddleObj/StartGameBtn") + "frames 4\ndump scene during.json\n" +
                  "frames 30\ndump scene after.json\n",
              "start");
    const host::Json during = ReadJson("during.json");
    EXPECT_TRUE(NodeIn(during, kMenu).Get("active").AsBool());
    EXPECT_TRUE(NodeIn(during, testing_support::kScreen).IsNull());
    const host::Json after = ReadJson("after.json");
    EXPECT_FALSE(NodeIn(after, kMenu).Get("active").AsBool());
    EXPECT_TRUE(NodeIn(after, testing_support::kScreen).Get("activeInHierarchy").AsBool());
}

// The time trial is the fourth page. Reached by the arrows, or back at the menu from a trial
// (its back button, the result's Menu) or at the next start after one, the menu shows that page
// and Start opens a trial, the mode stored. A stored mode the menu has no page for leaves the
// menu on its first page, whose mode Start opens and the store then holds.
TEST_F(MenuUITest, TheTimeTrialsPageIsReachedByTheArrowsAndKeptAfterATrial) {
    const std::string trial = "UIRoot/MiddleCanvas/GameTimeModeUI";
    const std::string place = "down /" + trial +
                              "/BlockObj/Block0\nframes 6\nmove -170 20\nmove -170 60\n"
                              "frames 2\nup -170 60\n";
    struct Case {
        const char* name;
        // Modes count from 1 and pages from 0, so `mode` 4 is page 3. A stored 7 has no page and
        // falls back to mode 1.
        int stored, mode;  // before the run, and the one Start opens
        std::string options, leave, board;
    };
    const Case cases[] = {
        {"arrows", 3, 4, "", Tap("MiddleObj/GameModeBg/IncBtn"), "GameTimeModeUI"},
        {"back button", 1, 4, "--start time", "tap /" + trial + "/TopObj/BackBtn\n",
         "GameTimeModeUI"},
        {"result's Menu", 2, 4, "--start time",
         // The idle interstitial has come over the trial meanwhile.
         place + "seconds 61\nad close\nframes 5\ntap /UIRoot/TopCanvas/GameOverUI/HideObj/"
                 "CloseBtn\n",
         "GameTimeModeUI"},
        {"stored trial", 4, 4, "", "", "GameTimeModeUI"},
        {"unknown mode", 7, 1, "", "", "GameClassicModeUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four best scores differ, so the score text alone tells which mode the menu is
        // showing: 40 for the trial, 10 for Classic.
        SaveMenuPrefs(10, 20, 30, c.stored, 40);
        // Run is called directly because RunScript takes no command-line options, and two cases
        // need --start. `leave` brings the run back to the menu; the wait and `ad close` come
        // before the dump and the tap on Start.
        ASSERT_EQ(Run("data data\nframes 40\n" + c.leave +
                          "seconds 3\nad close\nframes 5\ndump scene menu.json\n" +
                          Tap("MiddleObj/StartGameBtn") +
                          "seconds 2\ndump scene board.json\npause\ndump prefs prefs.json\n",
                      "trial", c.options),
                  0)
            << testing_support::ReadFile(dir / "trial.err");
        EXPECT_EQ(Component(Menu("menu.json", "MiddleObj/GameModeBg/PageView"),
                            "UIExtensions_PageView", "currentPage", -9),
                  c.mode - 1);
        EXPECT_TRUE(Menu("menu.json", "").Get("activeInHierarchy").AsBool());
        // Only modes 4 and 1 occur in the table, so 10 covers the remaining case.
        EXPECT_EQ(TextOf(Menu("menu.json", "ScoreImg/MaxScoreTxt")), c.mode == 4 ? "40" : "10");
        EXPECT_EQ(Interactable(Menu("menu.json", "MiddleObj/GameModeBg/IncBtn")), c.mode != 4);
        const host::Json board = ReadJson("board.json");
        EXPECT_TRUE(
            NodeIn(board, "UIRoot/MiddleCanvas/" + c.board).Get("activeInHierarchy").AsBool());
        EXPECT_FALSE(Menu("board.json", "").Get("activeInHierarchy").AsBool());
        EXPECT_EQ(ReadJson("prefs.json").Get("GameMode").Get("int").AsInt(), c.mode);
        // This is the message the page view logs when asked for a page that does not exist, so the
        // unknown stored mode has to be sorted out before a page is requested.
        EXPECT_EQ(testing_support::ReadFile(dir / "trial.log").find("页码不存在"),
                  std::string::npos);
    }
}

TEST_F(MenuUITest, ArrowsAndSwipesPageThroughTheModesAndTheBestScoreFollows) {
    // Every mode gets its own best score, so a text left over from the previous page would be
    // noticed.
    SaveMenuPrefs(150, 320, 75, 1, 64);
    // The pages visited are 0, 1 by arrow, 2 by a long swipe to the left, 3 by arrow, 3 again
    // after the slow drag, and 2 after the fling. The 30 frames before each dump let the glide
    // finish, as the position is checked to 0.001.
    RunScript("frames 30\ndump scene classic.json\n" + Tap("MiddleObj/GameModeBg/IncBtn") +
                  "frames 30\ndump scene double.json\n" + Swipe(-200, 5) +
                  "frames 30\ndump scene onering.json\n" + Tap("MiddleObj/GameModeBg/IncBtn") +
                  "frames 30\ndump scene time.json\n" +
                  // Short of half a page, and slow: it settles back on the page it left.
                  Swipe(40, 4) + "frames 30\ndump scene stay.json\n" +
                  // Shorter than half a page, but flung: it carries on to the next page.
                  Swipe(130, 2) +
                  "frames 30\ndump scene flung.json\npause\ndump prefs prefs.json\n",
              "paging");
    struct Expect {
        const char* dump;
        int page;
        const char* best;
        // Whether each arrow can be pressed: `dec` is false on the first page and `inc` on the
        // last, so paging does not wrap around.
        bool dec, inc;
    };
    for (const Expect& e :
         {Expect{"classic.json", 0, "150", false, true},
          Expect{"double.json", 1, "320", true, true}, Expect{"onering.json", 2, "75", true, true},
          Expect{"time.json", 3, "64", true, false}, Expect{"stay.json", 3, "64", true, false},
          Expect{"flung.json", 2, "75", true, true}}) {
        SCOPED_TRACE(e.dump);
        EXPECT_EQ(Component(Menu(e.dump, "MiddleObj/GameModeBg/PageView"), "UIExtensions_PageView",
                            "currentPage", -9),
                  e.page);
        EXPECT_EQ(TextOf(Menu(e.dump, "ScoreImg/MaxScoreTxt")), e.best);
        EXPECT_EQ(Interactable(Menu(e.dump, "MiddleObj/GameModeBg/DecBtn")), e.dec);
        EXPECT_EQ(Interactable(Menu(e.dump, "MiddleObj/GameModeBg/IncBtn")), e.inc);
        const double position = Component(Menu(e.dump, "MiddleObj/GameModeBg/PageView"),
                                          "HorizontalScrollView", "normalizedPosition", -9);
        // Four pages leave three gaps, so page 2 sits at 2/3 and page 3 at 1.
        EXPECT_NEAR(position, e.page / 3.0, 1e-3);
    }
    const host::Json prefs = ReadJson("prefs.json");
    // The fling ended on page 2, so mode 3 is what the store holds.
    EXPECT_EQ(prefs.Get("GameMode").Get("int").AsInt(), 3);
}

TEST_F(MenuUITest, PagingAwayFromARunningGameKeepsItForItsModeAcrossARestart) {
    testing_support::Game game;
    // One string per board row, three cells to a row and three digits to a cell, one digit per
    // ring. CellRings gives a cell back in the same form.
    game.rows = {"100 000 000", "000 020 000", "000 000 003"};
    game.score = 42;
    Save(game);  // a running Classic game: the start goes straight to it
    RunScript("frames 40\nback\nframes 30\n" + Tap("MiddleObj/GameModeBg/IncBtn") +
                  "frames 30\npause\ndump prefs parked.json\nquit\n",
              "leave");
    const host::Json parked = ReadJson("parked.json");
    EXPECT_EQ(parked.Get("GameMode").Get("int").AsInt(), 2);
    EXPECT_EQ(parked.Get("GamePlayerState").Get("int").AsInt(), 1);  // Double has none yet
    // The keys without a prefix belong to the selected mode. Paging to Double moves Classic's
    // values under the Classic_ prefix, and paging back restores them to the plain keys, which the
    // second run checks.
    EXPECT_EQ(parked.Get("Classic_GamePlayerState").Get("int").AsInt(), 3);
    EXPECT_EQ(parked.Get("Classic_CurrentScore").Get("int").AsInt(), 42);

    // The store is not written again in between: this run starts from what the first one left,
    // which makes it a real restart.
    RunScript("frames 40\ndump scene menu.json\n" + Tap("MiddleObj/GameModeBg/DecBtn") +
                  "frames 30\n" + Tap("MiddleObj/StartGameBtn") +
                  "frames 60\ndump scene back.json\npause\ndump prefs prefs.json\n",
              "return");
    EXPECT_TRUE(Menu("menu.json", "").Get("active").AsBool());  // no game of Double to resume
    scene = ReadJson("back.json");
    prefs = ReadJson("prefs.json");
    EXPECT_EQ(Pref("GamePlayerState"), 3);
    EXPECT_EQ(Pref("CurrentScore"), 42);
    EXPECT_EQ(CellRings(0, 0), "100");
    EXPECT_EQ(CellRings(1, 1), "020");
    EXPECT_EQ(CellRings(2, 2), "003");
    // Cells are numbered row by row from 0, so row 1, column 1 is 1 * 3 + 1 = 4. Its rings are
    // "020": the middle one, Index2, has colour 2, and the sprite's last number is the ring index
    // less one.
    EXPECT_EQ(Sprite(Node("Layout/ChessesObj4/Index2")), "color_2_1");
    EXPECT_EQ(TextOf(Node("TopObj/ScoreText")), "42");
}

TEST_F(MenuUITest, TheResetAsksFirstAndOnlyAConfirmedResetStartsTheNextGameAfresh) {
    // The answer is also the name of the button node in the message box and part of the run's
    // name, so changing a string here changes the path that is tapped.
    for (const std::string answer : {"Sure", "Cancel"}) {
        SCOPED_TRACE(answer);
        testing_support::Game game;
        game.rows = {"100 000 000", "000 000 000", "000 000 000"};
        game.score = 42;
        // Saved again for each answer, because the run with Sure has wiped the game.
        Save(game);
        RunScript("frames 40\nback\nframes 30\n" + Tap("RestBtn") + "frames 10\n" +
                      "tap /UIRoot/TopCanvas/HintMessageBoxUI/Root/" + answer + "\nframes 10\n" +
                      Tap("MiddleObj/StartGameBtn") +
                      "frames 60\ndump scene game.json\npause\ndump prefs prefs.json\n",
                  "reset-" + answer);
        scene = ReadJson("game.json");
        prefs = ReadJson("prefs.json");
        const bool reset = answer == "Sure";
        // Score and board are both checked, as a reset that cleared only one of them would start a
        // mixed game.
        EXPECT_EQ(TextOf(Node("TopObj/ScoreText")), reset ? "0" : "42");
        EXPECT_EQ(CellRings(0, 0), reset ? "000" : "100");
    }
}

TEST_F(MenuUITest, TheColourBlindSwitchRedrawsTheRingsOnTheMenusPagesAtOnce) {
    SaveMenuPrefs(0, 0, 0);
    RunScript(
        "frames 30\nshow GameModeUI\nframes 2\n"
        "tap /UIRoot/TopCanvas/GameModeUI/ToggleGroup/Colorblind\nframes 2\n"
        "dump scene switched.json\n",
        "palette");
    const std::string cell = "MiddleObj/GameModeBg/PageView/Content/Classic/Board/Cell0/";
    // The rings are read from the menu's own preview board two frames after the switch, with no
    // paging or reopening in between that could have redrawn them.
    EXPECT_EQ(Sprite(Menu("switched.json", cell + "Index1")), "color_9_0");
    EXPECT_EQ(Sprite(Menu("switched.json", cell + "Index3")), "color_10_2");
}

}  // namespace
