#include <gtest/gtest.h>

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

}  // namespace
