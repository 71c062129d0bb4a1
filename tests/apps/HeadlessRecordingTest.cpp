#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunnerFixture.h"

// Recordings the runner refuses: each stops at its first bad line with exit code 1.
namespace {

using HeadlessRecordingTest = testing_support::RunnerFixture;

const std::string kHeader =
    "recording 1\nseed 3\nlanguage English\nprefs {\"_isOpenGDPR\":{\"int\":1}}\n"
    "window 412 915\n";
const std::string kFrames =
    "frame 0.0166666675 0.0171\n"
    "frame 0.0166666675 0.0162 down 0 206.5 700.25\n"
    "frame 0.0201 0.0201 up 0 206.5 700.25 keydown 27 keyup 27\n";

TEST_F(HeadlessRecordingTest, AWholeRecordingReplaysAndABadOneStopsAtItsLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;  // 0: the recording plays through
    };
    const Case cases[] = {
        {"whole", kHeader + kFrames + "end 3\ndump prefs prefs.json\n", 0},
        {"cut mid-line", kHeader + kFrames + "frame 0.0166666675 0.01", 9},
        {"cut between lines", kHeader + kFrames, 9},
        {"an edited count", kHeader + kFrames + "end 4\n", 9},
        {"an edited number", kHeader + kFrames + "frame 0.01x 0.01\nend 4\n", 9},
        {"a coordinate missing", kHeader + "frame 0.0166 0.0166 down 0 206.5\nend 1\n", 6},
        {"an unknown event", kHeader + kFrames + "frame 0.0166 0.0166 wheel 3\nend 4\n", 9},
        {"a newer version", "recording 2\n" + kHeader.substr(12) + kFrames + "end 3\n", 1},
        {"a frame after the end", kHeader + kFrames + "end 3\nframe 0.0166 0.0166\n", 10},
        {"prefs that are not JSON", "recording 1\nprefs {\"a\":\n" + kFrames + "end 3\n", 2},
    };
    for (const Case& c : cases) {
        const int code = Run(c.text, "rec");
        const std::string err = testing_support::ReadFile(dir / "rec.err");
        if (c.line == 0) {
            EXPECT_EQ(code, 0) << c.name << ": " << err;
            EXPECT_EQ(ReadJson("prefs.json").Get("_isOpenGDPR").Get("int").AsInt(), 1);
            continue;
        }
        EXPECT_EQ(code, 1) << c.name;
        EXPECT_NE(err.find("script line " + std::to_string(c.line) + ":"), std::string::npos)
            << c.name << ": " << err;
    }
}

}  // namespace
