#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ClassicRunnerFixture.h"

// Values in a damaged or edited save that once made the next move hang or overflow. The test
// build traps signed overflow, so a score that wrapped would fail the run itself.
namespace {

using testing_support::Game;
using testing_support::ReadFile;
using testing_support::TextOf;

using ClassicSavedValuesTest = testing_support::ClassicRunnerFixture;

TEST_F(ClassicSavedValuesTest, ExtremeSavedValuesAreClampedAndTheNextLineStillScores) {
    struct Case {
        const char* name;
        int score, combo, undos;
        int scoreAfter, comboAfter, undosAfter;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        // The next row asked for two billion streaks once.
        {"combo",
         5,
         2147483647,
         3,
         5 + 3 * 999,
         999,  // the combo in play stops where a saved one is read back without a warning
         3,
         {"CurrentCombo = 2147483647 is outside 0..999; 999 is used",
          "line effect: 999 streaks asked for; 64 are drawn"}},
        {"score", 2147483646, 1, 3, 2147483647, 2, 3, {}},
        {"topcombo", 5, 999, 3, 5 + 3 * 999, 999, 3, {}},
        {"negative",
         -50,
         1,
         -4,
         3,
         2,
         0,
         {"CurrentScore = -50 is outside 0..2147483647; 0 is used",
          "BackSpaceCount = -4 is outside 0..99; 0 is used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.rows[0] = "100 100 000";
        game.score = c.score;
        game.combo = c.combo;
        game.undos = c.undos;
        Play(game, Drag(0, 2, 0), 3, c.name);
        EXPECT_EQ(Pref("CurrentScore"), c.scoreAfter);
        EXPECT_EQ(Pref("CurrentCombo"), c.comboAfter);
        EXPECT_EQ(Pref("BackSpaceCount"), c.undosAfter);
        EXPECT_EQ(TextOf(Node("TopObj/ScoreText")), std::to_string(c.scoreAfter));
        const std::string log = ReadFile(dir / (std::string(c.name) + ".log"));
        for (const std::string& line : c.logged) {
            EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        }
        EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
        // What the move saved is within what the next start reads back as it is.
        if (c.logged.empty()) {
            EXPECT_EQ(log.find(" is outside "), std::string::npos) << log;
        }
    }
}

}  // namespace
