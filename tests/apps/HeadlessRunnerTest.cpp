#include <gtest/gtest.h>

#include "tests/support/RunnerFixture.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/script/ScriptRunner.h"
#include "host/data/Json.h"

namespace {

namespace fs = std::filesystem;

using testing_support::CentreOf;
using testing_support::NodeIn;
using testing_support::ReadFile;
using testing_support::TextOf;

using HeadlessRunnerTest = testing_support::RunnerFixture;

// `seed` stands ahead of the first `frames` because it is refused once the game has started. Both
// dump names carry the mark NAME, so two runs of this script can write side by side in one folder
// and still be compared afterwards.
const char* kScript = R"(# start-up, then the back key in the menu
seed 9
frames 3
back
frames 2
back
seconds 2.5
down 10 20
up /UIRoot
dump scene NAME-scene.json
dump prefs NAME-prefs.json
)";

// Fills in the mark by searching from the start again after each replacement. The loop therefore
// ends only if `name` does not itself contain "NAME"; "one" gives one-scene.json and
// one-prefs.json.
std::string ScriptFor(const std::string& name) {
    std::string s = kScript;
    for (auto at = s.find("NAME"); at != std::string::npos; at = s.find("NAME")) {
        s.replace(at, 4, name);
    }
    return s;
}

// The two scripts differ in their output names alone, so a difference between the dumps or the
// logs means that something besides the script and the seed got into the run. The error output is
// attached to the assertions because a failed run would leave nothing useful to compare.
TEST_F(HeadlessRunnerTest, SameScriptGivesTheSameFilesByteForByte) {
    ASSERT_EQ(Run(ScriptFor("one"), "one"), 0) << ReadFile(dir / "one.err");
    ASSERT_EQ(Run(ScriptFor("two"), "two"), 0) << ReadFile(dir / "two.err");
    const std::string scene = ReadFile(dir / "one-scene.json");
    EXPECT_EQ(scene, ReadFile(dir / "two-scene.json"));
    EXPECT_EQ(ReadFile(dir / "one-prefs.json"), ReadFile(dir / "two-prefs.json"));
    EXPECT_EQ(ReadFile(dir / "one.log"), ReadFile(dir / "two.log"));

    // The dump is the game's scene after start-up: the entry on "Main" and the managers under it
    // (the SDKs' own nodes follow).
    const auto json = host::Json::Parse(scene);
    ASSERT_TRUE(json.has_value());
    // Each term is one script step: 3 frames, 1 for the first back, 2 frames, 1 for the second
    // back, 150 for 2.5 seconds at 60 frames a second, and one each for `down` and `up`. That
    // makes 159; a command that takes more or fewer frames changes the sum.
    EXPECT_EQ(json->Get("frame").AsInt(), 3 + 1 + 2 + 1 + 150 + 2);
    const host::Json& roots = json->Get("roots");
    // Only a lower bound, since further roots may follow; the first two are fixed by position
    // below.
    ASSERT_GE(roots.Size(), 2u);
    EXPECT_EQ(roots.At(0).Get("name").AsString(), "UIRoot");
    const host::Json& main = roots.At(1);
    EXPECT_EQ(main.Get("name").AsString(), "Main");
    EXPECT_EQ(main.Get("components").At(0).Get("kind").AsString(), "Main");
    std::string children;
    // Joins the names with a space after each, so one string comparison checks the names, their
    // number and their order, and a failure prints the whole list. The expected text ends in a
    // space for the same reason.
    for (const auto& child : main.Get("children").Elements()) {
        children += child.Get("name").AsString() + " ";
    }
    // In the order start-up first asks for them (the ad pools come with the ad door, after the
    // player data); the music brings in the resource manager.
    EXPECT_EQ(children,
              "AttributionManager SoundManager AnalyticsManager PlayerData QV_AdsManager "
              "ResourceManager ");
}

// A run without a screenshot or the window's fonts starts without SDL and the libraries it
// brings (their loading was half of the first frame's instructions): the runner loads them
// only when asked for either.
TEST_F(HeadlessRunnerTest, StartsWithoutTheWindowLibraries) {
    const std::string command =
        "LD_TRACE_LOADED_OBJECTS=1 '" CONCENTRIC_RUNNER "' > '" + (dir / "libs.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string libraries = ReadFile(dir / "libs.txt");
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("SDL"), std::string::npos) << libraries;
}

TEST_F(HeadlessRunnerTest, BadLinesStopTheRunWithTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\njump\n", "script line 2: unknown command 'jump'"},
        {"frames 1\nseed 3\n", "script line 2: 'seed' must come before the game starts"},
        {"tap /UIRoot/Missing\n", "script line 1: no node at /UIRoot/Missing"},
        {"frames -1\n", "script line 1: frames takes a whole number"},
        {"down 1\n", "script line 1: 'down' takes a node path or canvas coordinates X Y"},
        {"frames 1\nkey Home\n",
         "script line 2: 'key' takes one key name: Escape, Enter, Space, Tab, Left, Right, Up, "
         "Down, 1, 2, 3, U, R, F1"},
        {"key\n",
         "script line 1: 'key' takes one key name: Escape, Enter, Space, Tab, Left, "
         "Right, Up, Down, 1, 2, 3, U, R, F1"},
        // Too long a wait is refused at once, not cut to forever or to nothing.
        {"frames 99999999999999999999\n",
         "script line 1: frames takes a whole number from 0 to 10000000"},
        {"frames 10000001\n", "script line 1: frames takes a whole number from 0 to 10000000"},
        {"seconds 1e30\n", "script line 1: seconds takes a number of seconds from 0 to 86400"},
        {"frametime 0.000001\nseconds 86400\n",
         "script line 2: seconds 86400 at this frame time are more than 10000000 frames"},
        {"seed 99999999999999999999\n", "script line 1: seed must be a whole number"},
        // A mode started or the selection opened between frames, as the monkey's recordings do.
        {"frames 1\nstart chess\n",
         "script line 2: 'start' takes a mode: classic, double, onering or time"},
        {"frames 1\nmodes now\n", "script line 2: 'modes' takes no value"},
        {"dump scene s.json\nstart classic\n",
         "script line 2: 'start' comes before the game starts or after its first frame"},
        // Words are parted by any white space, a saved file's carriage returns included.
        {"\tframes\t 1\r\nstart  chess \r\n",
         "script line 2: 'start' takes a mode: classic, double, onering or time"},
        {"frames\v1\nmodes\fnow\n", "script line 2: 'modes' takes no value"},
    };
    int i = 0;
    for (const auto& [script, message] : cases) {
        const std::string name = "bad" + std::to_string(i++);
        EXPECT_EQ(Run(script, name), 1) << script;
        EXPECT_NE(ReadFile(dir / (name + ".err")).find(message), std::string::npos)
            << ReadFile(dir / (name + ".err"));
    }
}

// A mode started after the app quit finds the game's managers gone: a log line, no start.
TEST_F(HeadlessRunnerTest, AModeStartedAfterTheQuitIsOnlyLogged) {
    ASSERT_EQ(Run("frames 1\nquit\nstart classic\nframes 2\n", "quit"), 0)
        << ReadFile(dir / "quit.err");
    EXPECT_NE(ReadFile(dir / "quit.log").find("start: the game has quit"), std::string::npos);
}

// What cannot be a script, or is too large to be one, ends the run before the game starts.
TEST_F(HeadlessRunnerTest, AScriptThatIsAFolderMissingOrTooLargeIsRefused) {
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "large.txt") << std::string(ScriptRunner::kMaxScriptBytes, '#') << "\n";
    std::ofstream(dir / "largest.txt")
        << std::string(ScriptRunner::kMaxScriptBytes - 1, '#') << "\n";
    // A recording past a script's size (a long session): its lines beyond are comments here.
    std::ofstream(dir / "long-recording.txt")
        << "recording 1\nwindow 576 1024\nframe 0.02 0.02\n"
        << std::string(ScriptRunner::kMaxScriptBytes, '#') << "\nframe 0.02 0.02\nend 2\n";
    struct Case {
        std::string arguments;
        int exitCode;
        std::string said;  // on standard error; empty for a run that goes well
    };
    const Case cases[] = {
        {"folder", 2, "concentric-headless: SCRIPT: folder is a folder, not a script"},
        {"missing.txt", 2, "concentric-headless: SCRIPT: cannot read missing.txt"},
        {"large.txt", 2,
         "concentric-headless: SCRIPT: large.txt is 1048577 bytes; a script may have 1048576"},
        {"largest.txt", 0, ""},
        {"long-recording.txt", 0, ""},
        {"- < long-recording.txt", 0, ""},
        {"- < large.txt", 1, "script line 1: the script passes 1048576 bytes"},
        {"--seed 99999999999999999999 largest.txt", 2, "--seed: needs a whole number"},
        {"--frametime 0.1x largest.txt", 2, "--frametime: needs a positive number"},
        {"--screenshot-frames -3 largest.txt", 2, "--screenshot-frames: needs a frame number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string command = "cd '" + dir.string() + "' && '" CONCENTRIC_RUNNER "' " +
                                    c.arguments + " > out.log 2> out.err";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        const std::string err = ReadFile(dir / "out.err");
        if (c.said.empty()) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
        }
    }
}

}  // namespace

namespace {

// The player data as the scene dump shows it on /Main/PlayerData.
host::Json PlayerDataIn(const std::string& sceneJson) {
    // Looks one level below every root and takes the first component of the first child called
    // PlayerData. Text that does not parse and a scene without such a child both give a default
    // value. The result is returned by value, so it outlives the parsed scene.
    const auto scene = host::Json::Parse(sceneJson);
    if (!scene) return {};
    for (const auto& root : scene->Get("roots").Elements()) {
        for (const auto& child : root.Get("children").Elements()) {
            if (child.Get("name").AsString() == "PlayerData") return child.Get("components").At(0);
        }
    }
    return {};
}

// Each save that completes is told with the hash and size of the file as it now stands, and
// only those: a second save of the same game is told again, a run that saves nothing tells none.
TEST_F(HeadlessRunnerTest, SaveMarkersTellEachCompletedSaveAsTheFileHoldsIt) {
    const auto fnv = [](const std::string& text) {
        uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        return std::string(hex);
    };
    ASSERT_EQ(Run("data saves\nframes 3\npause\nresume\nframes 2\npause\n", "saved",
                  "--save-markers saves.txt"),
              0)
        << ReadFile(dir / "saved.err");
    const std::string file = ReadFile(dir / "saves" / "prefs.json");
    const std::string line = "saved " + fnv(file) + " " + std::to_string(file.size()) + "\n";
    // The consent screen's mark is saved first, then each pause saves the game.
    const std::string told = ReadFile(dir / "saves.txt");
    ASSERT_EQ(std::count(told.begin(), told.end(), '\n'), 3) << told;
    EXPECT_EQ(told.substr(told.find('\n') + 1), line + line);
    ASSERT_EQ(Run("frames 3\n", "memory", "--save-markers none.txt"), 0);
    EXPECT_FALSE(fs::exists(dir / "none.txt"));
}

TEST_F(HeadlessRunnerTest, PlayerDataSurvivesARestartAndACorruptFileGivesTheDefaults) {
    // All three runs use this script, and so the same `saves` folder and the same scene.json. The
    // folder carries state from run to run, while the dump has to be read after each run before
    // the next one overwrites it.
    const std::string run = "data saves\nframes 3\npause\nresume\ndump scene scene.json\n";
    ASSERT_EQ(Run(run, "first"), 0) << ReadFile(dir / "first.err");
    const host::Json fresh = PlayerDataIn(ReadFile(dir / "scene.json"));
    EXPECT_EQ(fresh.Get("BackSpaceCount").AsInt(), 3);  // the defaults of a fresh folder
    EXPECT_EQ(fresh.Get("RecoveryCount").AsInt(), 5);
    EXPECT_EQ(fresh.Get("GameMode").AsInt(), 1);
    EXPECT_EQ(fresh.Get("_isOpenGDPR").AsInt(), 1);  // the consent screen was shown
    ASSERT_TRUE(fs::exists(dir / "saves" / "prefs.json"));
    EXPECT_NE(ReadFile(dir / "saves" / "prefs.json").find("\"GamePlayerState\""),
              std::string::npos);

    // What the first run saved is what the second loads: change one saved value and see it.
    auto saved = host::Json::Parse(ReadFile(dir / "saves" / "prefs.json"));
    ASSERT_TRUE(saved && saved->Contains("ClassicMaxScore"));
    (*saved)["ClassicMaxScore"] = host::Json::Parse(R"({"int": 321})").value();
    // The stream is a temporary that closes at the end of this statement, so the edited file is
    // completely written before the next run opens it.
    std::ofstream(dir / "saves" / "prefs.json", std::ios::trunc) << saved->Dump(2);
    ASSERT_EQ(Run(run, "second"), 0);
    EXPECT_EQ(PlayerDataIn(ReadFile(dir / "scene.json")).Get("ClassicMaxScore").AsInt(), 321);

    // Cuts the JSON off in the middle of a value. The run must still succeed, put the file aside
    // as prefs.json.corrupt, log an error and go on with the defaults.
    std::ofstream(dir / "saves" / "prefs.json", std::ios::trunc) << "{\"GameMode\": {\"int\": ";
    ASSERT_EQ(Run(run, "third"), 0);
    EXPECT_TRUE(fs::exists(dir / "saves" / "prefs.json.corrupt"));
    EXPECT_NE(ReadFile(dir / "third.log").find("[E] prefs: "), std::string::npos)
        << ReadFile(dir / "third.log");
    const host::Json reset = PlayerDataIn(ReadFile(dir / "scene.json"));
    EXPECT_EQ(reset.Get("BackSpaceCount").AsInt(), 3);
    EXPECT_EQ(reset.Get("_isOpenGDPR").AsInt(), 1);  // shown again, as on a fresh install
}

}  // namespace

namespace {

// The node at `path` ("UIRoot/BottomCanvas/TestUI/Title") in a scene dump.
TEST_F(HeadlessRunnerTest, TestScreenRunsItsLifeCycleAndRetitlesItselfFromItsButton) {
    // The waits are chosen around the animations: 70 frames let the screen finish appearing before
    // the tap, 30 frames after closing fall inside the close animation, and 40 more lie past its
    // end. GDPRUI is closed first, before the test screen is shown.
    const std::string script = R"(frames 1
close GDPRUI
show TestUI hello world
frames 70
tap /UIRoot/BottomCanvas/TestUI/Click1
dump scene shown.json
close TestUI
frames 30
dump scene closing.json
frames 40
dump scene closed.json
)";
    ASSERT_EQ(Run(script, "test-screen"), 0) << ReadFile(dir / "test-screen.err");
    const std::string log = ReadFile(dir / "test-screen.log");
    std::vector<std::size_t> order;
    // Each entry is searched with its "[I] " prefix and its line end. Without the line end,
    // "TestUI DoCloseAnimation" would also match the longer "Callback" line. The positions found
    // must rise, which proves the order while other log lines may stand in between.
    for (const char* line : {"TestUI OnInitialize", "TestUI DoShowAnimation",
                             "TestUI OnShow hello world", "BtnEvnt_Click1", "TestUI OnClose",
                             "TestUI DoCloseAnimation", "TestUI DoCloseAnimation Callback"}) {
        const auto at = log.find(std::string("[I] ") + line + "\n");
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        order.push_back(at);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << log;

    const auto shown = host::Json::Parse(ReadFile(dir / "shown.json")).value();
    EXPECT_EQ(TextOf(NodeIn(shown, "UIRoot/BottomCanvas/TestUI/Title")), "click1");
    // The close animation is still running half a second in: the screen is up.
    const auto closing = host::Json::Parse(ReadFile(dir / "closing.json")).value();
    EXPECT_TRUE(NodeIn(closing, "UIRoot/BottomCanvas/TestUI").Get("active").AsBool());
    const auto closed = host::Json::Parse(ReadFile(dir / "closed.json")).value();
    EXPECT_FALSE(NodeIn(closed, "UIRoot/BottomCanvas/TestUI").Get("active").AsBool(true));
}

}  // namespace

namespace {

TEST_F(HeadlessRunnerTest, APieceFollowsTheFingerAboveItAndGlidesBackWhenNotPlaced) {
    const std::string probe = "UIRoot/TopCanvas/TrayProbe/Block";
    // The press lands on the centre of the piece, and 8 frames, about 0.13 s, cover the rise.
    // After the release, 3 frames catch the piece on its way and 6 more bring it home.
    const std::string script = R"(frames 1
spawn TrayProbe /UIRoot/TopCanvas
frames 2
down 0 -300
frames 8
dump scene risen.json
move 0 60
move 0 100
dump scene over-cell.json
up 0 100
frames 3
dump scene gliding.json
frames 6
dump scene back.json
dump audio audio.json
)";
    std::ofstream(dir / "script.txt") << script;
    // Written out here because the run needs `--extra-assets`, which points at the folder of test
    // assets.
    const std::string command = "cd '" + dir.string() +
                                "' && '" CONCENTRIC_RUNNER
                                "' --extra-assets '" CONCENTRIC_SOURCE_DIR
                                "/tests/assets' script.txt > drag.log 2> drag.err";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "drag.err");
    const auto at = [&](const char* file) {
        return CentreOf(NodeIn(host::Json::Parse(ReadFile(dir / file)).value(), probe));
    };
    const auto risen = at("risen.json");
    EXPECT_NEAR(risen.first, 0, 0.01);
    EXPECT_NEAR(risen.second, -300 + 120, 0.01);  // 120 above the finger
    EXPECT_NEAR(at("over-cell.json").second, 100 + 120, 0.01);
    const auto gliding = at("gliding.json").second;
    // Only bounds are checked in mid-glide: the piece has left its height of 220 but not yet
    // reached -300.
    EXPECT_LT(gliding, 220);
    EXPECT_GT(gliding, -300);
    EXPECT_NEAR(at("back.json").second, -300, 0.01);  // home within 0.1 s

    const auto audio = host::Json::Parse(ReadFile(dir / "audio.json")).value();
    std::vector<std::string> clips;
    for (const auto& r : audio.Elements()) clips.push_back(r.Get("clip").AsString());
    // Guards the index below, since `size() - 2` would wrap round on a shorter list. Counting from
    // the end leaves out whatever was played before the drag.
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[clips.size() - 2], "Pickup_Ring");
    EXPECT_EQ(clips.back(), "Back_Ring");
    EXPECT_NEAR(audio.At(audio.Size() - 1).Get("volume").AsNumber(), 0.2, 1e-6);
}

}  // namespace
