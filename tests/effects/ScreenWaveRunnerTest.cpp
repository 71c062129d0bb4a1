#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// An undo in a Classic game plays the screen glitch; the runner's glitch dump shows its pass
// frame by frame.
namespace {

class ScreenWaveRunnerTest : public testing_support::ClassicRunnerFixture {};

TEST_F(ScreenWaveRunnerTest, AnUndoGlitchesTheScreenForOneSecondFromRestThroughThePeak) {
    testing_support::Game game;
    Play(game,
         "frametime 0.015625\n" + Drag(0, 0, 0) + "frames 30\ntap /" + testing_support::kScreen +
             "/TopObj/RollBackBtn\nframes 80\ndump glitch glitch.json\n",
         0.1, "undo");
    EXPECT_EQ(Pref("BackSpaceCount"), 2);
    EXPECT_EQ(Plays("scanLine"), 1);
    for (const auto& r : audio.Elements()) {
        if (r.Get("clip").AsString() == "scanLine") {
            EXPECT_NEAR(r.Get("volume").AsNumber(), 0.8, 1e-6);
        }
    }

    const host::Json glitch = ReadJson("glitch.json");
    const auto& frames = glitch.Elements();
    ASSERT_EQ(frames.size(), 64u) << "the undo's frame and 63 more: one second at 64 a second";
    const auto xy = [&](std::size_t i, const char* vector, double x, double y) {
        SCOPED_TRACE(std::string(vector) + " of record " + std::to_string(i));
        const auto& v = frames[i].Get(vector).Elements();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(v[0].AsNumber(), x, 1e-6);
        if (y >= 0) {
            EXPECT_NEAR(v[1].AsNumber(), y, 1e-6);
        }
        EXPECT_EQ(v[2].AsNumber(), 0);
        EXPECT_EQ(v[3].AsNumber(), 0);
    };
    xy(0, "scanLineJitter", 0.002, 1);  // at rest in the undo's frame
    xy(0, "colorDrift", 0, -1);
    xy(32, "scanLineJitter", 0.0276, 0.04);  // the peak, half a second later
    xy(32, "colorDrift", 0.004, -1);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].Get("frame").AsInt(),
                  frames[0].Get("frame").AsInt() + static_cast<int>(i));
        // The phase runs with game time.
        EXPECT_NEAR(frames[i].Get("colorDrift").Elements()[1].AsNumber(),
                    frames[i].Get("time").AsNumber() * 606.11, 0.5);
    }
}

}  // namespace
