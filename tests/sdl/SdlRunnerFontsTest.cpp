// The runner's window fonts, from the module it loads only when a run asks for them.
#include <gtest/gtest.h>

#include "tests/support/RunnerFixture.h"
#include "tests/support/TestFiles.h"

#include <string>

namespace {

using testing_support::ReadFile;
using SdlRunnerFontsTest = testing_support::RunnerFixture;

// The menu's texts measured with the window's fonts differ from the estimate; `fonts window`
// and a screenshot run measure them alike.
TEST_F(SdlRunnerFontsTest, WindowFontsLayTextsOutAsAScreenshotRunDoes) {
    const std::string play = "frames 3\ndump scene scene.json\n";
    ASSERT_EQ(Run(play, "estimated"), 0) << ReadFile(dir / "estimated.err");
    const std::string estimated = ReadFile(dir / "scene.json");
    ASSERT_EQ(Run("fonts window\n" + play, "window"), 0) << ReadFile(dir / "window.err");
    EXPECT_EQ(ReadFile(dir / "window.err"), "");
    const std::string window = ReadFile(dir / "scene.json");
    ASSERT_EQ(Run(play, "shot", "--screenshot shot.png"), 0) << ReadFile(dir / "shot.err");
    EXPECT_FALSE(estimated.empty());
    // (Not EXPECT_EQ: a failure would print two whole scenes.)
    EXPECT_TRUE(window != estimated) << "the window's fonts measured nothing";
    EXPECT_TRUE(window == ReadFile(dir / "scene.json")) << "a screenshot run measured otherwise";
}

}  // namespace
