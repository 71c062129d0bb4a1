/*
 * Tests --modes at two levels. Argument lists go through the desktop's parser in process, which
 * shows what lands in DesktopOptions; then the real program runs offscreen with a script that
 * dumps its scene as JSON, and the test looks up panels in that dump.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/desktop/DesktopOptions.h"
#include "host/data/Json.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestFiles.h"

// The desktop's --modes: the mode-selection panel on the first frame.
namespace {

namespace fs = std::filesystem;

// Takes the arguments by value because argv points into their strings, which must stay alive and
// writable while the parser runs. The program's name goes in first, as in a real argv. False
// stands for each outcome other than Run.
bool Parse(std::vector<std::string> args, DesktopOptions& options, std::string& error) {
    args.insert(args.begin(), "concentric");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    cli::CommandLine line = DesktopCommandLine(options);
    const bool run =
        line.Parse(static_cast<int>(argv.size()), argv.data()) == cli::CommandLine::Outcome::Run;
    error = line.Error();
    return run;
}

TEST(DesktopOptionsTest, ModesTakesNoValueAndGoesWithTheOtherOptions) {
    struct Case {
        std::vector<std::string> args;
        bool modes;
        std::string start;
        uint64_t seed;
    };
    // The row with --modes before --seed shows that the flag does not swallow the next word: the
    // seed must still be 3.
    const Case cases[] = {
        {{}, false, "", 0},
        {{"--modes"}, true, "", 0},
        {{"--seed", "3", "--modes"}, true, "", 3},
        {{"--modes", "--seed", "3"}, true, "", 3},
        {{"--start", "double", "--modes"}, true, "double", 0},
    };
    for (const Case& c : cases) {
        DesktopOptions options;
        std::string error;
        const std::string line = ::testing::PrintToString(c.args);
        ASSERT_TRUE(Parse(c.args, options, error)) << line << ": " << error;
        EXPECT_EQ(options.modes, c.modes) << line;
        EXPECT_EQ(options.shared.start, c.start) << line;
        // An unset seed reads as 0 here, so rows without --seed expect 0.
        EXPECT_EQ(options.shared.seed.value_or(0), c.seed) << line;
    }
    DesktopOptions options;
    std::string error;
    // A shortened name is refused, not taken as an abbreviation of --modes.
    EXPECT_FALSE(Parse({"--mode"}, options, error));
    EXPECT_NE(DesktopCommandLine(options).Usage().find("--modes"), std::string::npos);
}

TEST(DesktopModesTest, TheFirstFrameOpensTheModeSelectionOverTheMenu) {
    const fs::path dir =
        fs::temp_directory_path() / ("concentric-desktop-modes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The dump comes after two frames and the program quits after four, so the script is done
    // before the run ends. The relative scene.json lands in the test's folder because the command
    // changes into it first.
    std::ofstream(dir / "script.txt") << "frames 2\ndump scene scene.json\n";
    const std::string command =
        "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
        CONCENTRIC_DESKTOP +
        "' --data data --seed 3 --modes --script script.txt --quit-after-frames 4 > out.txt "
        "2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << testing_support::ReadFile(dir / "err.txt");
    const host::Json scene =
        host::Json::Parse(testing_support::ReadFile(dir / "scene.json")).value_or(host::Json());
    // A path with no node counts as inactive, so a renamed or missing panel fails the test.
    const auto active = [&scene](const std::string& path) {
        const host::Json node = testing_support::NodeIn(scene, path);
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    };
    EXPECT_TRUE(active("UIRoot/TopCanvas/GameModeUI"));
    EXPECT_TRUE(active("UIRoot/BottomCanvas/MenuUI"));
    fs::remove_all(dir);
}

}  // namespace
