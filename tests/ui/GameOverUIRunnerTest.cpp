#include <gtest/gtest.h>

#include <string>

#include "host/data/Json.h"
#include "tests/support/RunnerFixture.h"

// The result screen as a script shows it, with a word where the best should be, and left with
// a real tap on its menu button.
namespace {

using testing_support::NodeIn;
using testing_support::TextOf;

const std::string kResult = "UIRoot/TopCanvas/GameOverUI";

class GameOverUIRunnerTest : public testing_support::RunnerFixture {
  protected:
    static bool Active(const host::Json& scene, const std::string& path) {
        return NodeIn(scene, path).Get("activeInHierarchy").AsBool();
    }
};

TEST_F(GameOverUIRunnerTest, AWordForTheBestIsReportedAndTheMenuButtonStartsANewGameLater) {
    const std::string script =
        "frames 3\nclose GDPRUI\nframes 10\nshow GameOverUI 180 abc\nframes 120\n"
        "dump scene shown.json\ntap /" +
        kResult + "/HideObj/CloseBtn\nframes 5\ndump scene after.json\npause\n" +
        "dump prefs prefs.json\n";
    ASSERT_EQ(Run(script, "result", "--start classic"), 0)
        << testing_support::ReadFile(dir / "result.err");
    const std::string log = testing_support::ReadFile(dir / "result.log");
    EXPECT_NE(log.find("[W] GameOverUI: parameter 1 (best score) is missing or of the wrong type; "
                       "showing the stored best"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("parameter 0"), std::string::npos);

    // No best stored yet: 180 is a record, shown as the new best.
    const host::Json shown = ReadJson("shown.json");
    ASSERT_TRUE(Active(shown, kResult));
    EXPECT_EQ(TextOf(NodeIn(shown, kResult + "/HideObj/MideleObj/Image/CurrentScoreTxt")), "180");
    EXPECT_EQ(TextOf(NodeIn(shown, kResult + "/HideObj/ScoreImgShadow/ScoreImg/MaxScoreTxt")),
              "180");
    EXPECT_TRUE(Active(shown, kResult + "/HideObj/MideleObj/HintScoreTxt"));
    EXPECT_TRUE(Active(shown, kResult + "/HideObj/Effect"));

    const host::Json after = ReadJson("after.json");
    EXPECT_TRUE(NodeIn(after, kResult).IsNull());
    EXPECT_TRUE(Active(after, "UIRoot/BottomCanvas/MenuUI"));
    EXPECT_FALSE(Active(after, "UIRoot/MiddleCanvas/GameClassicModeUI"));
    const host::Json prefs = ReadJson("prefs.json");
    EXPECT_EQ(prefs.Get("ClassicMaxScore").Get("int").AsInt(), 180);
    EXPECT_EQ(prefs.Get("GamePlayerState").Get("int").AsInt(), 1);  // Ready: a new game next
}

}  // namespace
