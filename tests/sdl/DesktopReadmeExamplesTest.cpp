#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/StoredPng.h"
#include "tests/support/TestFiles.h"

// The commands of the README and the guides that promise a picture are run as a new user would
// type them, from the source folder.
namespace {

namespace fs = std::filesystem;

// Every Markdown file that may show a command: the README, the guides in docs/, and the READMEs
// of the host's rooms and of the platform backends.
std::vector<fs::path> Documents(const fs::path& root) {
    std::vector<fs::path> files{root / "README.md"};
    for (const auto& entry : fs::directory_iterator(root / "docs")) {
        if (entry.path().extension() == ".md") files.push_back(entry.path());
    }
    for (const char* folder : {"host", "platform"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().filename() == "README.md") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Code spans and code-block lines that run something and take a screenshot. A span that starts
// with an option ("`--screenshot FILE`") names it; a usage line ("[--screenshot FILE]") shows the
// syntax; neither is an example.
std::vector<std::string> ScreenshotCommands(const std::string& text) {
    std::vector<std::string> spans;
    std::istringstream lines(text);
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
        if (!span.empty() && span[0] != '-' && span.find("--screenshot ") != std::string::npos &&
            span.find('[') == std::string::npos) {
            commands.push_back(span);
        }
    }
    return commands;
}

// Where the command writes its picture: "~/" is the home folder; a relative name is in the
// source folder, where the commands run.
fs::path ScreenshotFile(const std::string& command, const fs::path& home, const fs::path& root) {
    std::istringstream words(command.substr(command.find("--screenshot ") + 13));
    std::string file;
    words >> file;
    if (file.rfind("~/", 0) == 0) return home / file.substr(2);
    return root / file;
}

bool Inside(const fs::path& file, const fs::path& folder) {
    const std::string f = fs::weakly_canonical(file).string();
    const std::string d = fs::weakly_canonical(folder).string() + "/";
    return f.rfind(d, 0) == 0;
}

TEST(DesktopReadmeExamplesTest, EveryScreenshotExampleGivesAPicture) {
    const fs::path root = CONCENTRIC_SOURCE_DIR;
    std::vector<std::pair<fs::path, std::string>> commands;
    for (const fs::path& doc : Documents(root)) {
        for (const std::string& c : ScreenshotCommands(testing_support::ReadFile(doc))) {
            commands.emplace_back(fs::relative(doc, root), c);
        }
    }
    ASSERT_FALSE(commands.empty());
    // A home folder of the test's own: pictures written to "~/" land there, and the player's own
    // saved game is left alone.
    const fs::path home =
        fs::temp_directory_path() / ("concentric-readme-" + std::to_string(::getpid()));
    fs::create_directories(home);
    const fs::path out =
        fs::temp_directory_path() / ("concentric-readme-" + std::to_string(::getpid()) + ".txt");
    for (const auto& [doc, command] : commands) {
        const std::string where = doc.string() + ": " + command;
        const fs::path shot = ScreenshotFile(command, home, root);
        EXPECT_FALSE(Inside(shot, root)) << where << ": writes its picture into the source tree";
        if (Inside(shot, root)) continue;
        fs::remove(shot);
        const std::string run = "cd '" + root.string() + "' && export HOME='" + home.string() +
                                "' XDG_DATA_HOME='" + (home / ".local" / "share").string() +
                                "' SDL_AUDIODRIVER=dummy && { " + command + "\n} > '" +
                                out.string() + "' 2>&1";
        const int status = std::system(run.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << where;
        EXPECT_EQ(WEXITSTATUS(status), 0) << where << "\n" << testing_support::ReadFile(out);
        const auto png = testing_support::ReadStoredPng(testing_support::ReadFile(shot));
        EXPECT_GT(testing_support::SampledColours(png), 50u) << where << ": a blank picture";
        fs::remove(shot);
    }
    fs::remove(out);
    fs::remove_all(home);
}

}  // namespace
