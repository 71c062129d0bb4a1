/*
 * Runs the game from a script that shows the offer with different trailing words, dumps the scene
 * before and after a tap, then checks the score texts, the box's active state and the log. The
 * cases share their dump names, so each result is read before the next run.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/data/Json.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/SceneJson.h"

// The revive offer shown by a script with whatever words it gives, then declined with a tap.
namespace {

using testing_support::NodeIn;
using testing_support::TextOf;

const std::string kBox = "UIRoot/TopCanvas/MessageBoxUI";

class MessageBoxRunnerTest : public testing_support::RunnerFixture {};

TEST_F(MessageBoxRunnerTest, WordsThatAreNoCallbacksOrScoresShowZeroesAndTheBoxStillCloses) {
    struct Case {
        const char* words;
        const char* best;
        const char* current;
    };
    // The words fill the parameters by position: confirm, cancel, best, current. With " x x 150"
    // the number comes third, so it is the best score and the missing fourth reads 0; in " 1 2 40
    // best" the last word is no number, so current reads 0.
    const Case cases[] = {{"", "0", "0"}, {" x x 150", "150", "0"}, {" 1 2 40 best", "40", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string script =
            std::string("frames 5\nclose GDPRUI\nshow MessageBoxUI") + c.words +
            "\nseconds 1.5\ndump scene shown.json\n"
            "tap 0 460\nseconds 1\ndump scene closed.json\n";  // above the box
        ASSERT_EQ(Run(script, "bad"), 0) << testing_support::ReadFile(dir / "bad.err");
        const host::Json shown = ReadJson("shown.json");
        EXPECT_EQ(TextOf(NodeIn(shown, kBox + "/Root/HighScoreObj/HighScoreNum")), c.best);
        EXPECT_EQ(TextOf(NodeIn(shown, kBox + "/Root/CurrentScoreObj/CurrentScoreNum")), c.current);
        EXPECT_FALSE(NodeIn(ReadJson("closed.json"), kBox).Get("activeInHierarchy").AsBool());
        const std::string log = testing_support::ReadFile(dir / "bad.log");
        EXPECT_NE(log.find("MessageBoxUI: the confirm callback is missing or not a callback"),
                  std::string::npos);
    }
}

}  // namespace
