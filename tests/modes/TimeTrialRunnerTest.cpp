#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunnerFixture.h"

// A whole time trial through the runner, with real drags: the countdown runs from the first
// placed piece and at 60 s the result shows the trial's score.
namespace {

using testing_support::NodeIn;
using testing_support::ReadFile;
using testing_support::TextOf;

const std::string kTime = "UIRoot/MiddleCanvas/GameTimeModeUI";
const std::string kResult = "UIRoot/TopCanvas/GameOverUI";
constexpr int kFramesPerDrag = 12;  // press, 6 frames, two moves, 2 frames, release

class TimeTrialRunnerTest : public testing_support::RunnerFixture {
  protected:
    // Lines that drag tray piece `piece` until it floats over the cell at (column, row).
    static std::string Drag(int piece, int column, int row) {
        const int x = (column - 1) * 170, y = 10 - (row - 1) * 170;
        const std::string fx = std::to_string(x);
        return "down /" + kTime + "/BlockObj/Block" + std::to_string(piece) + "\nframes 6\nmove " +
               fx + " " + std::to_string(y - 160) + "\nmove " + fx + " " + std::to_string(y - 120) +
               "\nframes 2\nup " + fx + " " + std::to_string(y - 120) + "\n";
    }
    std::string Text(const host::Json& scene, const std::string& path) const {
        return TextOf(NodeIn(scene, path));
    }
    bool Active(const host::Json& scene, const std::string& path) const {
        const host::Json node = NodeIn(scene, path);
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    }
};

TEST_F(TimeTrialRunnerTest, ATrialPlayedToItsEndShowsItsScoreAtSixtySeconds) {
    // Eight more pieces after the first, then the wait to 59.5 s after the first placement
    // (at the runner's 60 frames a second), then one more second.
    std::string script =
        "frames 5\nclose GDPRUI\nframes 40\n" + Drag(0, 0, 0) + "dump scene start.json\n";
    const int cells[][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    int piece = 1;
    for (const auto& [column, row] : cells) {
        script += Drag(piece, column, row);
        piece = (piece + 1) % 3;
    }
    const int played = 8 * kFramesPerDrag;
    script += "dump scene mid.json\nframes " + std::to_string(3570 - played) +
              "\ndump scene before.json\nframes 60\ndump scene end.json\n";
    ASSERT_EQ(Run(script, "trial", "--start time --seed 6"), 0) << ReadFile(dir / "trial.err");
    const host::Json start = ReadJson("start.json"), mid = ReadJson("mid.json"),
                     before = ReadJson("before.json"), end = ReadJson("end.json");
    const double t0 = start.Get("time").AsNumber();

    EXPECT_EQ(Text(start, kTime + "/TopObj/CountDownText"), "60");
    EXPECT_EQ(Text(mid, kTime + "/TopObj/CountDownText"), "59");
    const std::string score = Text(mid, kTime + "/TopObj/ScoreText");
    EXPECT_EQ(score, "9");  // these drags of this seed's pieces make rows

    EXPECT_NEAR(before.Get("time").AsNumber() - t0, 59.5, 0.001);
    EXPECT_EQ(Text(before, kTime + "/TopObj/CountDownText"), "1");
    EXPECT_FALSE(Active(before, kResult));

    EXPECT_EQ(Text(end, kTime + "/TopObj/CountDownText"), "0");
    ASSERT_TRUE(Active(end, kResult));
    EXPECT_EQ(Text(end, kResult + "/HideObj/MideleObj/Image/CurrentScoreTxt"), score);
    EXPECT_EQ(Text(end, kResult + "/HideObj/ScoreImgShadow/ScoreImg/MaxScoreTxt"), "0");
}

// The trial's best under "TimeMaxScore": a better score is stored and celebrated by the result
// as the boards' records are, a lower one leaves it, and a stored value that is no score (below
// 0, a word) is read as the other bests are, as 0, which the trial then beats. The menu shows
// the trial's page with the best once the result is left.
TEST_F(TimeTrialRunnerTest, ABetterScoreIsStoredAsTheTrialsBestAndCelebrated) {
    struct Case {
        const char* name;
        std::string stored;  // the preference entry
        bool record;
        int best;             // stored after the trial
        const char* warning;  // what the log says of the stored value, if anything
    };
    const Case cases[] = {
        {"beaten", R"({"int": 5})", true, 9, nullptr},
        {"not beaten", R"({"int": 20})", false, 20, nullptr},
        {"below 0", R"({"int": -5})", true, 9, "TimeMaxScore = -5 is outside 0.."},
        {"a word", R"({"string": "lots"})", true, 9, "TimeMaxScore holds the string \"lots\""},
    };
    // A row of three from this seed's pieces (9 points), the minute, the record's steps.
    const std::string play = "frames 40\n" + Drag(0, 0, 0) + Drag(1, 1, 0) + Drag(2, 2, 0) +
                             Drag(0, 0, 1) + Drag(1, 1, 1) + Drag(2, 2, 1) + Drag(0, 0, 2) +
                             Drag(1, 1, 2) + Drag(2, 2, 2) + "seconds 61\nad close\nseconds 3\n";
    const std::string best = kResult + "/HideObj/ScoreImgShadow/ScoreImg/MaxScoreTxt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.json")
            << R"({"_isOpenGDPR": {"int": 1}, "TimeMaxScore": )" + c.stored + "}";
        const std::string script = "data data\n" + play + "dump scene result.json\ntap /" +
                                   kResult + "/HideObj/CloseBtn\nseconds 2\nad close\nframes 5\n" +
                                   "dump scene menu.json\npause\ndump prefs prefs.json\n";
        ASSERT_EQ(Run(script, "best", "--start time --seed 6"), 0) << ReadFile(dir / "best.err");
        const host::Json result = ReadJson("result.json");
        ASSERT_TRUE(Active(result, kResult));
        EXPECT_EQ(Text(result, kResult + "/HideObj/MideleObj/Image/CurrentScoreTxt"), "9");
        EXPECT_EQ(Text(result, best), std::to_string(c.best));
        EXPECT_EQ(Active(result, kResult + "/HideObj/MideleObj/HintScoreTxt"), c.record);
        EXPECT_EQ(Active(result, kResult + "/HideObj/Effect"), c.record);
        if (c.warning) {
            const std::string log = ReadFile(dir / "best.log");
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        }
        EXPECT_EQ(ReadJson("prefs.json").Get("TimeMaxScore").Get("int").AsInt(), c.best);

        const host::Json menu = ReadJson("menu.json");
        const std::string pages = "UIRoot/BottomCanvas/MenuUI/MiddleObj/GameModeBg/PageView";
        ASSERT_TRUE(Active(menu, pages));
        EXPECT_EQ(Text(menu, "UIRoot/BottomCanvas/MenuUI/ScoreImg/MaxScoreTxt"),
                  std::to_string(c.best));
        bool onTheTrialsPage = false;
        const host::Json pageView = NodeIn(menu, pages);
        for (const auto& component : pageView.Get("components").Elements()) {
            if (component.Get("kind").AsString() == "UIExtensions_PageView") {
                onTheTrialsPage = component.Get("currentPage").AsNumber() == 3;
            }
        }
        EXPECT_TRUE(onTheTrialsPage);
    }
}

}  // namespace
