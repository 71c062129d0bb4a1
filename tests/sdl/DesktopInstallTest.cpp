/*
 * Tests the desktop program as its user meets it: installed by CMake into a scratch prefix and
 * started from another folder, then asked for its version and help. The search order of
 * FindAssetsFolder is checked by direct calls. Programs run through a shell that sends their
 * output to files in a temporary folder, and the tests read those files back. Tests remove their
 * folder as a last step, so a failed ASSERT leaves it on disk with its logs.
 */
#include <gtest/gtest.h>

#include "apps/desktop/AssetsFolder.h"
#include "apps/desktop/DesktopOptions.h"
#include "tests/support/StoredPng.h"
#include "tests/support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;
using testing_support::ReadStoredPng;

// Runs a shell command; its exit status, or -1 when it did not exit.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked. A command the
    // shell cannot find comes back as 127, and -1 is left for a shell that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test processes that run at the same time apart. Within one process the same
// name gives the same path, so a second call wipes what the first one left there.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(DesktopInstallTest, TheInstalledProgramRunsOnItsOwnAssetsWithItsEntryAndIcons) {
    const fs::path dir = FreshFolder("concentric-install");
    const fs::path prefix = dir / "prefix";
    // An ASSERT, since the checks below read the installed files. The macros are string literals
    // joined at compile time, and the single quotes keep paths with spaces in one word.
    ASSERT_EQ(Shell("'" CONCENTRIC_CMAKE "' --install '" CONCENTRIC_BUILD_DIR "' --prefix '" +
                    prefix.string() + "' > '" + (dir / "install.txt").string() + "' 2>&1"),
              0)
        << ReadFile(dir / "install.txt");

    const fs::path program = prefix / "bin" / "concentric";
    const fs::path share = prefix / "share";
    ASSERT_TRUE(fs::exists(program));
    for (const int size : {64, 128, 256}) {
        const std::string theme = std::to_string(size) + "x" + std::to_string(size);
        const auto icon = ReadStoredPng(
            ReadFile(share / "icons" / "hicolor" / theme / "apps" / "concentric.png"));
        EXPECT_EQ(icon.width, unsigned(size)) << theme;
        EXPECT_EQ(icon.height, unsigned(size)) << theme;
        EXPECT_GT(testing_support::SampledColours(icon), 2u) << theme << " is blank";
    }
    const fs::path entry = share / "applications" / "concentric.desktop";
    const std::string text = ReadFile(entry);
    // The leading newline ties the match to the start of a line, so a GenericName= entry cannot
    // pass for Name=.
    EXPECT_NE(text.find("\nName=Concentric\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCategories=Game;"), std::string::npos) << text;
    // Where the validator is not installed the shell returns 127, so the test fails instead of
    // skipping the check.
    EXPECT_EQ(Shell("desktop-file-validate '" + entry.string() + "' > '" +
                    (dir / "validate.txt").string() + "' 2>&1"),
              0)
        << "desktop-file-validate (Debian package desktop-file-utils): "
        << ReadFile(dir / "validate.txt");

    // Started from elsewhere, without the variable: the assets are the installed copy, not the
    // source tree's.
    const std::string command = "cd '" + dir.string() +
                                "' && env -u CONCENTRIC_ASSETS SDL_VIDEODRIVER=offscreen "
                                "SDL_AUDIODRIVER=dummy '" +
                                program.string() +
                                "' --data data --seed 3 --screenshot shot.png "
                                "--quit-after-frames 20 > out.txt 2> err.txt";
    ASSERT_EQ(Shell(command), 0) << ReadFile(dir / "err.txt") << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    // The expected path is resolved through symlinks because it is compared as text with what the
    // program prints.
    const fs::path installedAssets = fs::canonical(share / "concentric" / "assets");
    EXPECT_NE(out.find("assets " + installedAssets.string() + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("[E]"), std::string::npos) << out;
    const auto shot = ReadStoredPng(ReadFile(dir / "shot.png"));
    EXPECT_GT(testing_support::SampledColours(shot), 1u) << "the screenshot is one flat colour";
    fs::remove_all(dir);
}

TEST(DesktopInstallTest, AssetsComeFromTheFirstPlaceThatHasThem) {
    const fs::path dir = FreshFolder("concentric-assets-search");
    fs::create_directories(dir / "share" / "concentric" / "assets");
    fs::create_directories(dir / "bin");
    const fs::path installed = "../share/concentric/assets";
    // Paths compare by their spelling, so the result has to come back without the "bin/.." that
    // joining the two parts would leave in it.
    const fs::path copy = dir / "share" / "concentric" / "assets";
    struct Case {
        fs::path given;
        const char* env;
        fs::path programFolder;
        fs::path expected;
    };
    // "mine" and "env" are not created here and are still expected back unchanged; the installed
    // copy counts only where it exists, as the "other/bin" row shows.
    const Case cases[] = {
        {"mine", "env", dir / "bin", "mine"},
        {"", "env", dir / "bin", "env"},
        {"", "", dir / "bin", copy},
        {"", nullptr, dir / "bin", copy},
        {"", nullptr, dir / "other" / "bin", "source"},  // no installed copy beside it
        {"", nullptr, "", "source"},                     // the program's folder is unknown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindAssetsFolder(c.given, c.env, c.programFolder, installed, "source"),
                  c.expected)
            << c.programFolder;
    }
    fs::remove_all(dir);
}

struct Invocation {
    int status = -1;
    std::string out, err;
};

// The arguments go to the shell unquoted and are split into words there. Both outputs must be read
// before the folder is removed.
Invocation RunDesktop(const std::string& args) {
    const fs::path dir = FreshFolder("concentric-cli");
    Invocation r;
    r.status = Shell("'" CONCENTRIC_DESKTOP "' " + args + " > '" + (dir / "out").string() +
                     "' 2> '" + (dir / "err").string() + "'");
    r.out = ReadFile(dir / "out");
    r.err = ReadFile(dir / "err");
    fs::remove_all(dir);
    return r;
}

TEST(DesktopInstallTest, VersionAndHelpAnswerWithoutAWindow) {
    const Invocation version = RunDesktop("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "concentric " CONCENTRIC_VERSION "\n");

    const Invocation help = RunDesktop("--help");
    EXPECT_EQ(help.status, 0);
    DesktopOptions options;
    EXPECT_EQ(help.out, DesktopCommandLine(options).Usage());
    // One line per option, each naming its option first.
    std::istringstream lines(help.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("usage: concentric", 0), 0u) << line;
    // Even a blank line in the help fails here, as it does not start with "  --".
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind("  --", 0), 0u) << "not an option's line: " << line;
    }
}

}  // namespace
