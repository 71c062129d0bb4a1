#include "platform/sdl/SdlGlitchPass.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "host/assets/Image.h"
#include "host/scene/DrawList.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/SdlOutputFixture.h"

// The glitch pass on the desktop renderer (SDL's software renderer on the offscreen driver).
namespace {

using host::GlitchPass;
using testing_support::SdlOutputFixture;
constexpr int kWidth = SdlOutputFixture::kWidth;
constexpr int kHeight = SdlOutputFixture::kHeight;

GlitchPass Pass(float jitter, float drift, float phase = 1234.5f) {
    const float displacement = 0.002f + jitter * jitter * jitter * 0.05f;
    const float threshold = std::fmax(0.0f, std::fmin(1.0f, 1 - 1.2f * jitter));
    return {{displacement, threshold, 0, 0}, {drift * 0.04f, phase, 0, 0}};
}

TEST(SdlGlitchPassBands, MoreRowsShiftAsTheThresholdFallsAndNoneFurtherThanTheDisplacement) {
    const struct {
        float jitter;
        int fewest, most;    // of 256 bands
        std::size_t shifts;  // different shifts, none among them
    } cases[] = {{0, 0, 0, 1}, {0.4f, 100, 220, 3}, {0.8f, 230, 256, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jitter);
        const GlitchPass pass = Pass(c.jitter, 0);
        const int reach = static_cast<int>(std::lround(pass.scanLineJitter[0] * kWidth));
        int shifted = 0, rows = 0;
        std::set<int> shifts;
        for (const auto& band : platform::SdlGlitchPass::Bands(pass, kWidth, kHeight, 2)) {
            EXPECT_EQ(band.top, rows);
            rows += band.rows;
            EXPECT_LE(std::abs(band.shift), reach);
            if (band.shift != 0) shifted += band.rows / 2;
            shifts.insert(band.shift);
        }
        EXPECT_EQ(rows, kHeight);
        EXPECT_GE(shifted, c.fewest);
        EXPECT_LE(shifted, c.most);
        EXPECT_GE(shifts.size(), c.shifts) << "rows shift by different amounts";
    }
    // Another phase, another pattern.
    const auto a = platform::SdlGlitchPass::Bands(Pass(0.8f, 0, 1), kWidth, kHeight, 2);
    const auto b = platform::SdlGlitchPass::Bands(Pass(0.8f, 0, 2), kWidth, kHeight, 2);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(a.size() != b.size() || a[0].shift != b[0].shift || a[1].shift != b[1].shift);
}

class SdlGlitchPassTest : public testing_support::SdlOutputFixture {
  protected:
    void SetUp() override {
        SdlOutputFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A white bar down the middle: its edges show every sideways shift.
        host::DrawItem bar;
        bar.transform = host::Affine2::Compose({0, 0}, 0, {1, 1});
        bar.rect = {{-100, -600}, {100, 600}};
        list.items.push_back(bar);
    }

    host::DrawList list;
};

TEST_F(SdlGlitchPassTest, ThePeakShiftsRowsAndSplitsChannelsAndOffDrawsTheFrameAsBefore) {
    const host::Image plain = Render(list);
    host::DrawList glitched = list;
    glitched.glitch = Pass(0.8f, 0.1f);
    const host::Image peak = Render(glitched);
    ASSERT_EQ(peak.rgba.size(), plain.rgba.size());
    EXPECT_NE(peak.rgba, plain.rgba);

    // Where each row's bar begins, and pixels that are neither bar nor background: a channel
    // of one beside the others of the other.
    std::set<int> edges;
    int split = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = peak.At(x, y);
            if (p[1] == 255) {
                edges.insert(x);
                break;
            }
        }
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = peak.At(x, y);
            const bool bar = p[0] == 255 && p[1] == 255 && p[2] == 255;
            const bool background = p[0] == 51 && p[1] == 102 && p[2] == 153;
            split += !bar && !background;
        }
    }
    EXPECT_GT(edges.size(), 5u) << "rows shift by different amounts";
    EXPECT_GT(split, kHeight) << "the red and blue channels come apart at the bar's edges";

    // Off, the frame is drawn as it always was, to the byte.
    EXPECT_EQ(Render(list).rgba, plain.rgba);
    // At rest no row shifts and the channels add up to the frame again.
    glitched.glitch = Pass(0, 0);
    EXPECT_EQ(Render(glitched).rgba, plain.rgba);
}

}  // namespace
