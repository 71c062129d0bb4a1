// A frame's picture is the same whether its sprites were drawn ahead or at the shot itself.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "apps/script/ScriptRunner.h"
#include "tests/support/SdlOutputFixture.h"

namespace {

class SdlLazyPicturesTest : public testing_support::SdlOutputFixture {
  protected:
    // A Classic board after a second and a half, drawn by the renderer.
    host::Image ShootClassicBoard(bool drawsPictures) {
        // Both shots share every setting but `drawsPictures`; the fixed seed keeps chance from
        // making the boards differ.
        ScriptRunner::Settings settings;
        settings.assetsFolder = CONCENTRIC_SOURCE_DIR "/assets";
        settings.start = "classic";
        settings.seed = 3;
        settings.screenWidth = kWidth;
        settings.screenHeight = kHeight;
        settings.drawsPictures = drawsPictures;
        std::ostringstream log;
        ScriptRunner runner(settings, log);
        host::Image shot;
        runner.afterFrame = [&](host::Host& h, const host::DrawList& list) {
            // This must match the script's "frames 90": if that frame is never reached, `shot`
            // stays empty.
            if (h.GetClock().FrameCount() != 90) return;
            // Work still running on the loader's threads is finished before the list is rendered.
            h.Resources().WaitForWorkers();
            shot = Render(list);
        };
        std::istringstream script("frames 90\n");
        std::string error;
        EXPECT_TRUE(runner.Run(script, error)) << error;
        return shot;
    }
};

TEST_F(SdlLazyPicturesTest, PicturesDrawnOnTheirFirstUseShootAsThoseDrawnAhead) {
    const host::Image ahead = ShootClassicBoard(true);
    const host::Image onUse = ShootClassicBoard(false);
    // Two empty images would compare equal, so a shot must exist before the comparison means
    // anything.
    ASSERT_TRUE(ahead.Valid());
    std::set<uint32_t> colours;
    for (size_t i = 0; i < ahead.rgba.size(); i += 4) {
        // Packs red, green and blue into one number, so 51, 102, 153 becomes 0x336699; alpha is
        // left out. Counting distinct colours keeps two equally blank boards from passing.
        colours.insert(ahead.rgba[i] << 16 | ahead.rgba[i + 1] << 8 | ahead.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 50u) << "the board drew next to nothing";
    EXPECT_TRUE(ahead.rgba == onUse.rgba) << "a picture drawn on use differs";
}

}  // namespace
