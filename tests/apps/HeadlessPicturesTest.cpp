// The headless platform draws pictures ahead only for a run that reads its frames' pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/script/ScriptRunner.h"

namespace {

struct Pictures {
    int shown = 0;  // pictures in the last frame's draw list
    int drawn = 0;  // pictures the loader has drawn, its workers waited for
};

// A Classic board's first second and a half: its start loads its word art and its effects'
// pictures in the background.
Pictures PlayClassicStart(bool drawsPictures) {
    ScriptRunner::Settings settings;
    settings.assetsFolder = CONCENTRIC_SOURCE_DIR "/assets";
    settings.start = "classic";
    settings.seed = 3;
    settings.drawsPictures = drawsPictures;
    std::ostringstream log;
    ScriptRunner runner(settings, log);
    Pictures seen;
    runner.afterFrame = [&seen](host::Host& h, const host::DrawList& list) {
        h.Resources().WaitForWorkers();
        seen = {};
        for (const host::DrawItem& item : list.items) seen.shown += item.sprite != nullptr;
        h.Resources().VisitDrawnPictures([&seen](const auto&) { return ++seen.drawn > 0; });
    };
    std::istringstream script("frames 90\n");
    std::string error;
    EXPECT_TRUE(runner.Run(script, error)) << error;
    return seen;
}

TEST(HeadlessPicturesTest, ARunThatReadsNoPixelsDrawsNoPictureAndAScreenshotRunDrawsThemAhead) {
    const Pictures plain = PlayClassicStart(false);
    EXPECT_GT(plain.shown, 10);
    EXPECT_EQ(plain.drawn, 0);
    const Pictures shot = PlayClassicStart(true);
    EXPECT_EQ(shot.shown, plain.shown);
    EXPECT_GT(shot.drawn, 0) << "a screenshot run drew nothing ahead";
}

}  // namespace
