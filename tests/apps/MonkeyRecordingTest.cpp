#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Main.h"
#include "host/scene/SceneDump.h"
#include "tests/reliability/Monkey.h"
#include "tests/reliability/RunRecordings.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TestFiles.h"

// The monkey's recordings: each session of a run, the game called between frames and opened
// again included, replays in the runner to the preferences and the scene it ended with.
namespace {

using MonkeyRecordingTest = testing_support::RunnerFixture;
using testing_support::ReadFile;

// A seed whose short run starts modes, opens screens and the mode selection between frames,
// follows the store link, and quits through the exit box (a session more).
constexpr uint64_t kSeed = 36;
constexpr int kEvents = 400;

struct SessionEnd {
    std::string prefs;
    std::string scene;
};

TEST_F(MonkeyRecordingTest, EachSessionReplaysToTheStateItEndedIn) {
    reliability::RunRecordings recordings(dir / "recordings", "monkey-36");
    std::vector<SessionEnd> ends;
    // The recordings' own sinks, and the game as it was when its session wrote its last line.
    const auto sinks = [&recordings, &ends] {
        SessionRecorder::Sink file = recordings.NextSession();
        return [file, &ends](const std::string& line) {
            file(line);
            if (line.rfind("end ", 0) != 0) return;
            host::Host& host = Main::Instance()->GetHost();
            ends.push_back(
                {host.Prefs().ToJson().Dump(2) + "\n", host::DumpScene(host).Dump(2) + "\n"});
        };
    };
    {
        reliability::Monkey monkey(kSeed, dir / "data", sinks);
        for (int e = 0; e < kEvents; ++e) monkey.Event();
        monkey.Finish();
    }
    const std::vector<std::filesystem::path> files = recordings.Files();
    ASSERT_EQ(files.size(), ends.size());
    ASSERT_GE(files.size(), 3u);  // the quit's reopening and the save's reload

    std::string all;
    for (const auto& file : files) all += ReadFile(file);
    // The calls between frames, and a link's outcome: a replay meets each where the game did.
    for (const char* call : {"\nstart ", "\nmodes\n", "\nshow ", " link opened"}) {
        EXPECT_NE(all.find(call), std::string::npos) << "no '" << call + 1 << "'";
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = "session-" + std::to_string(i + 1);
        ASSERT_EQ(Run(ReadFile(files[i]) + "dump prefs " + name + "-prefs.json\ndump scene " +
                          name + "-scene.json\n",
                      name),
                  0)
            << ReadFile(dir / (name + ".err"));
        // Compared whole, not with EXPECT_EQ: a scene dump is too long to print.
        EXPECT_TRUE(ReadFile(dir / (name + "-prefs.json")) == ends[i].prefs) << name;
        EXPECT_TRUE(ReadFile(dir / (name + "-scene.json")) == ends[i].scene) << name;
    }

    // A failing run's files are moved out of the monkey's temporary folder.
    const auto kept = recordings.MoveTo(dir / "kept");
    ASSERT_EQ(kept.size(), files.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], dir / "kept" / files[i].filename());
        EXPECT_FALSE(std::filesystem::exists(files[i]));
    }
}

}  // namespace
