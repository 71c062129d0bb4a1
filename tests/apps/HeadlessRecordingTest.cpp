#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/script/FrameLinks.h"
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
        {"a link no one opened", kHeader + kFrames + "frame 0.0166 0.0166 link opened\n", 9},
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
// (a slow machine's: the game's step is capped, the real one is not), the store link followed
// (no program opens it, and the platform says so frames later) and a game started. Sounds are
// timed by the real clock, so the replay's sounds start and stop where the played ones did; the
// link's outcome reaches both games at the same frame, so the same hint shows.
TEST_F(HeadlessRecordingTest, APlayedSessionReplaysToTheSameSceneAndSounds) {
    platform::HeadlessPlatform::Settings settings;
    settings.answersUrlsLater = true;
    platform::HeadlessPlatform platform(settings);
    FrameLinks links(platform);
    host::HostOptions options;
    options.seed = 11;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    options.screenWidth = 400;
    options.screenHeight = 750;
    host::Host host(links, options);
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

    const auto press = [&host](host::FrameInput& in, int frame, int at, const char* path) {
        if (frame != at && frame != at + 1) return;
        const host::Node* button = host.GetScene().Find(path);
        ASSERT_NE(button, nullptr) << path;
        in.pointers.push_back(
            {frame == at ? host::PointerEvent::Kind::Down : host::PointerEvent::Kind::Up, 0,
             host.CanvasToScreen(button->WorldRect().Center())});
    };
    for (int i = 0; i < 60; ++i) {
        host::FrameInput in;
        in.realDeltaTime = 0.013f + 0.11f * static_cast<float>(i % 3);
        in.deltaTime = std::fmin(in.realDeltaTime, 0.1f);
        press(in, i, 15, "/UIRoot/BottomCanvas/MenuUI/ControlObj/StarBtn");
        if (i == 22) platform.AnswerUrls(false, "no program for market links here");
        press(in, i, 40, "/UIRoot/BottomCanvas/MenuUI/MiddleObj/StartGameBtn");
        for (bool opened : links.Settle()) recorder.LinkSettled(opened);
        recorder.Frame(in, options.screenWidth, options.screenHeight);
        host.Frame(in);
    }
    recorder.End();
    ASSERT_EQ(platform.OpenedUrls().size(), 1u);
    ASSERT_NE(recording.find(" link failed"), std::string::npos);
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
