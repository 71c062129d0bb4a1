#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/script/SessionRecorder.h"
#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "host/scene/Scene.h"
#include "host/scene/SceneDump.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/RunnerFixture.h"

// Recordings: a session recorded as it is played replays to the same scene and sounds, and the
// runner refuses damaged recordings, each at its first bad line with exit code 1.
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

// A session on a headless game of the test's own, with frames whose real time is not the game's
// (a slow machine's: the game's step is capped, the real one is not) and a tap. The sounds are
// timed by the real clock, so the replay's sounds start and stop where the played ones did.
TEST_F(HeadlessRecordingTest, APlayedSessionReplaysToTheSameSceneAndSounds) {
    platform::HeadlessPlatform platform;
    host::HostOptions options;
    options.seed = 11;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    options.screenWidth = 400;
    options.screenHeight = 750;
    host::Host host(platform, options);
    host.Prefs().SetInt("_isOpenGDPR", 1);
    std::string recording;
    SessionRecorder recorder([&recording](const std::string& line) { recording += line; });
    SessionRecorder::Start start;
    start.seed = options.seed;
    start.prefs = host.Prefs().ToJson();
    start.screenWidth = options.screenWidth;
    start.screenHeight = options.screenHeight;
    recorder.Begin(start);
    BuildGameScene(host);

    const auto frame = [&](host::FrameInput in) {
        recorder.Frame(in, options.screenWidth, options.screenHeight);
        host.Frame(in);
    };
    for (int i = 0; i < 40; ++i) {
        host::FrameInput in;
        in.realDeltaTime = 0.013f + 0.11f * static_cast<float>(i % 3);
        in.deltaTime = std::fmin(in.realDeltaTime, 0.1f);
        if (i == 20 || i == 21) {
            const host::Node* button =
                host.GetScene().Find("/UIRoot/BottomCanvas/MenuUI/MiddleObj/StartGameBtn");
            ASSERT_NE(button, nullptr);
            in.pointers.push_back(
                {i == 20 ? host::PointerEvent::Kind::Down : host::PointerEvent::Kind::Up, 0,
                 host.CanvasToScreen(button->WorldRect().Center())});
        }
        frame(in);
    }
    recorder.End();
    ASSERT_GE(platform.AudioRecords().size(), 2u);

    ASSERT_EQ(Run(recording + "dump scene scene.json\ndump audio audio.json\n", "replay"), 0)
        << testing_support::ReadFile(dir / "replay.err");
    EXPECT_TRUE(testing_support::ReadFile(dir / "scene.json") ==
                host::DumpScene(host).Dump(2) + "\n");
    const host::Json audio = ReadJson("audio.json");
    ASSERT_EQ(audio.Elements().size(), platform.AudioRecords().size());
    for (std::size_t i = 0; i < audio.Elements().size(); ++i) {
        const platform::AudioRecord& played = platform.AudioRecords()[i];
        const host::Json& replayed = audio.Elements()[i];
        EXPECT_EQ(replayed.Get("clip").AsString(), played.clip);
        EXPECT_NEAR(replayed.Get("start").AsNumber(), played.start, 1e-3) << played.clip;
        EXPECT_NEAR(replayed.Get("stop").AsNumber(-1), played.stop, 1e-3) << played.clip;
    }
}

}  // namespace
