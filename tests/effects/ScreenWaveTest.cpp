#include "effects/ScreenWave.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "tests/support/GameFixture.h"

// The screen glitch on the UI camera, played through the screen manager on the game's scene.
namespace {

constexpr float kDt = 1.0f / 64;  // half a second is exactly 32 frames
using Vec4 = std::array<float, 4>;

class ScreenWaveTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Step(3, kDt);  // start-up
        wave = Ui().mScreenWave();
        ASSERT_NE(wave, nullptr);
    }

    // Runs one frame and answers the glitch pass its draw list carried.
    std::optional<host::GlitchPass> Frame() {
        host::FrameInput in;
        in.deltaTime = kDt;
        return Host().Frame(in).glitch;
    }

    int ScanLinePlays() const {
        int n = 0;
        for (const auto& r : platform_->AudioRecords()) n += r.clip == "scanLine";
        return n;
    }

    static void ExpectXY(const Vec4& v, float x, float y) {
        EXPECT_NEAR(v[0], x, 1e-6f);
        EXPECT_NEAR(v[1], y, 1e-6f);
        EXPECT_EQ(v[2], 0);
        EXPECT_EQ(v[3], 0);
    }

    ScreenWave* wave = nullptr;
};

TEST_F(ScreenWaveTest, OnePlayRisesForHalfASecondFallsForAnotherAndSwitchesItselfOff) {
    EXPECT_EQ(wave->GetNode().Name(), "UICamera");
    EXPECT_FALSE(wave->Enabled());
    EXPECT_FALSE(Frame()) << "no pass while the glitch is off";
    EXPECT_EQ(ScanLinePlays(), 0);

    Ui().PlayScreenEffect();
    ASSERT_TRUE(wave->Enabled());
    ASSERT_EQ(ScanLinePlays(), 1);
    EXPECT_NEAR(platform_->AudioRecords().back().volume, 0.8f, 1e-6f);
    // At rest: the smallest displacement and no row over the threshold.
    ExpectXY(wave->ScanLineJitter(), 0.002f, 1);
    ExpectXY(wave->ColorDrift(), 0, Host().GetClock().Time() * 606.11f);

    // The frame's pass shows the frame's strengths: up for 32 frames, down for 32.
    host::GlitchPass last{wave->ScanLineJitter(), wave->ColorDrift()};
    for (int frame = 1; frame <= 64; ++frame) {
        SCOPED_TRACE(frame);
        const auto pass = Frame();
        if (frame == 64) {
            EXPECT_FALSE(pass) << "the last frame is drawn without it";
            break;
        }
        ASSERT_TRUE(pass);
        const bool rising = frame <= 32;
        EXPECT_EQ(pass->scanLineJitter[0] > last.scanLineJitter[0], rising);
        EXPECT_EQ(pass->scanLineJitter[1] < last.scanLineJitter[1] || pass->scanLineJitter[1] == 0,
                  rising);
        EXPECT_EQ(pass->colorDrift[0] > last.colorDrift[0], rising);
        EXPECT_NEAR(pass->colorDrift[1], Host().GetClock().Time() * 606.11f, 1e-3f);
        if (frame == 32) {
            ExpectXY(pass->scanLineJitter, 0.0276f, 0.04f);  // the peak
            EXPECT_NEAR(pass->colorDrift[0], 0.004f, 1e-7f);
        }
        last = *pass;
    }
    EXPECT_FALSE(wave->Enabled());
    EXPECT_EQ(wave->m_Parameters.scanLineJitter, 0);
    EXPECT_EQ(wave->m_Parameters.colorDrift, 0);
    EXPECT_FALSE(Frame());
}

TEST_F(ScreenWaveTest, EnablingAgainReplaysFromZeroWithItsSound) {
    Ui().PlayScreenEffect();
    for (int i = 0; i < 70; ++i) Frame();
    ASSERT_FALSE(wave->Enabled());

    Ui().PlayScreenEffect();
    EXPECT_EQ(ScanLinePlays(), 2);
    ExpectXY(wave->ScanLineJitter(), 0.002f, 1);
    std::optional<host::GlitchPass> pass;
    for (int i = 0; i < 32; ++i) pass = Frame();
    ASSERT_TRUE(pass);
    ExpectXY(pass->scanLineJitter, 0.0276f, 0.04f);

    // Switched off half-way, the next play starts from nothing, not amid the old tweens.
    for (int i = 0; i < 8; ++i) Frame();
    wave->SetEnabled(false);
    Frame();
    Ui().PlayScreenEffect();
    EXPECT_EQ(wave->m_Parameters.scanLineJitter, 0);
    for (int i = 0; i < 63; ++i) ASSERT_TRUE(Frame()) << "frame " << i + 1;
    EXPECT_FALSE(Frame());
}

}  // namespace
