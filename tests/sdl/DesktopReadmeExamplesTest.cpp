#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/StoredPng.h"
#include "tests/support/TestFiles.h"

// The README's commands that promise a picture are run as a new user would type them.
namespace {

namespace fs = std::filesystem;

// Code spans and code-block lines of the README that run a program and take a screenshot.
std::vector<std::string> ScreenshotCommands(const std::string& readme) {
    std::vector<std::string> spans;
    std::istringstream lines(readme);
    bool inBlock = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            continue;
        }
        if (inBlock) {
            spans.push_back(line);
            continue;
        }
        for (auto open = line.find('`'); open != std::string::npos;) {
            const auto close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            spans.push_back(line.substr(open + 1, close - open - 1));
            open = line.find('`', close + 1);
        }
    }
    std::vector<std::string> commands;
    for (const std::string& span : spans) {
        const bool runs = span.rfind("scripts/", 0) == 0 || span.rfind("SDL_VIDEODRIVER=", 0) == 0;
        // Usage lines ("[--screenshot FILE]") show the syntax, not an example.
        if (runs && span.find("--screenshot ") != std::string::npos &&
            span.find('[') == std::string::npos) {
            commands.push_back(span);
        }
    }
    return commands;
}

std::string ScreenshotFile(const std::string& command) {
    std::istringstream words(command.substr(command.find("--screenshot ") + 13));
    std::string file;
    words >> file;
    return file;
}

TEST(DesktopReadmeExamplesTest, EveryScreenshotExampleGivesAPicture) {
    const fs::path root = CONCENTRIC_SOURCE_DIR;
    const std::vector<std::string> commands =
        ScreenshotCommands(testing_support::ReadFile(root / "README.md"));
    ASSERT_FALSE(commands.empty());
    const fs::path home =
        fs::temp_directory_path() / ("concentric-readme-" + std::to_string(::getpid()));
    fs::create_directories(home);
    for (const std::string& command : commands) {
        // The program draws from the source tree (scripts/play runs it there); the player's
        // own saved game is left alone.
        const fs::path shot = root / ScreenshotFile(command);
        fs::remove(shot);
        const std::string run = "cd '" + root.string() + "' && XDG_DATA_HOME='" + home.string() +
                                "' SDL_AUDIODRIVER=dummy " + command + " > '" +
                                (home / "out.txt").string() + "' 2>&1";
        const int status = std::system(run.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 0) << command << "\n"
                                          << testing_support::ReadFile(home / "out.txt");
        const auto png = testing_support::ReadStoredPng(testing_support::ReadFile(shot));
        EXPECT_GT(testing_support::SampledColours(png), 50u) << command << ": a blank picture";
        fs::remove(shot);
    }
    fs::remove_all(home);
}

}  // namespace
