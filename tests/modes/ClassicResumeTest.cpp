/*
 * Starts the program by script on saved or freshly dealt games and reads the preferences it dumps,
 * and in places its log, to tell whether a game went on or was dealt anew. The scripts pause
 * before the dump so that the game in progress is saved first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/ClassicRunnerFixture.h"

// A running game survives every way of starting the program again.
namespace {

using testing_support::Game;
using testing_support::ReadFile;

using ClassicResumeTest = testing_support::ClassicRunnerFixture;

TEST_F(ClassicResumeTest, StartingTheModeOfTheRunningGameContinuesIt) {
    Game game;
    game.rows[1] = "000 020 000";
    game.score = 7;
    Save(game);
    const std::string script = "data data\nframes 40\npause\ndump prefs prefs.json\n";
    ASSERT_EQ(Run(script, "start", "--start classic"), 0) << ReadFile(dir / "start.err");
    prefs = ReadJson("prefs.json");
    EXPECT_EQ(Pref("GamePlayerState"), 3);
    EXPECT_EQ(Pref("CurrentScore"), 7);
    EXPECT_EQ(CellRings(1, 1), "020");
    EXPECT_NE(ReadFile(dir / "start.log").find("start: the running game of this mode goes on"),
              std::string::npos);
}

// A fresh game is Ready until its first move, however it was started: the next start deals a
// new one rather than resuming a game nobody played.
TEST_F(ClassicResumeTest, AFreshGameStartedFromTheCommandLineIsSavedAsReady) {
    const std::pair<const char*, int> modes[] = {{"classic", 1}, {"double", 2}, {"onering", 3}};
    for (const auto& [mode, number] : modes) {
        SCOPED_TRACE(mode);
        // Each mode has its own data, so the first run finds no saved game and the second finds
        // just what the first one left.
        const std::string data = std::string("data-") + mode;
        const std::string script = "data " + data + "\nframes 40\npause\ndump prefs prefs.json\n";
        ASSERT_EQ(Run(script, "fresh", std::string("--start ") + mode), 0)
            << ReadFile(dir / "fresh.err");
        prefs = ReadJson("prefs.json");
        EXPECT_EQ(Pref("GameMode"), number);
        // 1 is Ready: forty frames without a move do not turn the deal into a game in play.
        EXPECT_EQ(Pref("GamePlayerState"), 1);
        ASSERT_EQ(Run(script, "again", std::string("--start ") + mode), 0);
        EXPECT_EQ(ReadFile(dir / "again.log").find("the running game of this mode goes on"),
                  std::string::npos);
    }
}

TEST_F(ClassicResumeTest, AGameUnderAnUnknownStoredModeIsSavedAndResumedUnderItsWord) {
    // Cells and pieces are stored under the mode's word. 0 has the word None, while 99 and -1 have
    // no name and use the number itself.
    const std::pair<int, const char*> modes[] = {{0, "None"}, {99, "99"}, {-1, "-1"}};
    for (const auto& [mode, word] : modes) {
        Game game;
        game.mode = mode;
        game.word = word;
        game.rows[1] = "020 000 000";
        Play(game, Drag(0, 2, 0), 2, std::string("mode") + word);
        // The number is kept as it was stored, not replaced by a known mode.
        EXPECT_EQ(Pref("GameMode"), mode) << word;
        EXPECT_EQ(Pref("GamePlayerState"), 3) << word;
        EXPECT_EQ(CellRings(0, 1, word), "020") << word;  // restored
        EXPECT_EQ(CellRings(2, 0, word), "100") << word;  // played
        EXPECT_EQ(Pref(std::string(word) + "_DragBlock_0_used"), 1) << word;
    }
}

}  // namespace
