#include <gtest/gtest.h>

#include "tests/support/StoredPng.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::BigEndian;
using testing_support::Png;
using testing_support::ReadFile;
using testing_support::ReadStoredPng;

TEST(DesktopSmokeTest, StartsDrawsWritesAScreenshotAndExits) {
    const fs::path dir =
        fs::temp_directory_path() / ("concentric-desktop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt")
        << "frames 1\nclose GDPRUI\nshow TestUI smoke test\nframes 70\n"
           "tap /UIRoot/BottomCanvas/TestUI/Click1\nframes 5\n";
    // The frame numbers depend on each other. The script waits 1 + 70 + 5 = 76 frames, the picture
    // is taken at 76, after the tap, and the program quits at 80. Lengthening the script means
    // raising both options.
    const std::string command =
        "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
        CONCENTRIC_DESKTOP +
        "' --data data --seed 3 --script script.txt --screenshot shot.png "
        "--screenshot-frames 76 --quit-after-frames 80 > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir / "err.txt") << ReadFile(dir / "out.txt");

    const std::string out = ReadFile(dir / "out.txt");
    unsigned pw = 0, ph = 0, ww = 0, wh = 0;
    const auto at = out.find("window ");
    ASSERT_NE(at, std::string::npos) << out;
    // All four numbers must be read, or the checks below would compare zeros. The window and the
    // drawing are reported apart because their sizes can differ on high-density displays: the
    // shape is checked on the window, the picture against the drawing.
    ASSERT_EQ(std::sscanf(out.c_str() + at, "window %ux%u, drawing %ux%u", &ww, &wh, &pw, &ph), 4);
    EXPECT_NEAR(double(ww) / wh, 9.0 / 16.0, 0.01);  // portrait 9:16

    const Png png = ReadStoredPng(ReadFile(dir / "shot.png"));
    EXPECT_EQ(png.width, pw);
    EXPECT_EQ(png.height, ph);
    // Each PNG scanline is a filter byte followed by four bytes a pixel, so a picture 2 wide and 3
    // high would hold 3 * (1 + 8) = 27 bytes.
    ASSERT_EQ(png.scanlines.size(), std::size_t(ph) * (1 + 4 * pw));
    EXPECT_GT(testing_support::SampledColours(png), 1u) << "the screenshot is one flat colour";
    // The script played in the window: the button it tapped retitled the screen.
    EXPECT_NE(out.find("[I] BtnEvnt_Click1"), std::string::npos) << out;
    // Closing saved the game as a pause does.
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
    fs::remove_all(dir);
}

TEST(DesktopSmokeTest, WithoutADisplayItSaysSoAndFails) {
    // SDL fails to start video when the named driver does not exist, which stands in for a machine
    // with no display.
    const std::string command = std::string("SDL_VIDEODRIVER=nosuchdriver '") + CONCENTRIC_DESKTOP +
                                "' > /dev/null 2> /tmp/concentric-nodisplay.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadFile("/tmp/concentric-nodisplay.txt").find("no display"), std::string::npos);
}

// Here no driver is named at all, so SDL is free to choose one that shows nothing. The program
// must refuse that choice with status 1 instead of running where nobody can see it.
TEST(DesktopSmokeTest, WithNoDisplayAndNoDriverAskedForItSaysSoInsteadOfRunningUnseen) {
    const fs::path out =
        fs::temp_directory_path() / ("concentric-nodriver-" + std::to_string(::getpid()) + ".txt");
    // Were it to run on the fallback driver, it would stop by itself after a few frames.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + CONCENTRIC_DESKTOP +
        "' --data '" + out.string() + ".data' --quit-after-frames 5 > /dev/null 2> '" +
        out.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = ReadFile(out);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    // One line of ours (the system's display libraries may add their own).
    std::istringstream lines(said);
    int ours = 0;
    // The comparison adds 1 for a line that starts with the program's prefix and 0 for any other,
    // so a message printed twice fails as surely as a missing one.
    for (std::string line; std::getline(lines, line);) ours += line.rfind("concentric:", 0) == 0;
    EXPECT_EQ(ours, 1) << said;
    fs::remove(out);
    // The data folder is a sibling of the output file, not inside it, so it is removed separately.
    // remove_all accepts a folder that was never created.
    fs::remove_all(out.string() + ".data");
}

// Without a frame asked for, the picture is of the last frame shown: the one at
// --quit-after-frames, or the last before the script's quit (the frame that quits shows
// nothing), in the window and in the runner alike.
TEST(DesktopSmokeTest, AScreenshotWithNoFrameGivenIsOfTheLastFrame) {
    const fs::path dir =
        fs::temp_directory_path() / ("concentric-lastshot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "quits.txt") << "frames 60\nquit\n";
    std::ofstream(dir / "long.txt") << "frames 200\n";
    const std::string desktop = std::string("'") + CONCENTRIC_DESKTOP + "' ";
    const std::string runner = std::string("'") + CONCENTRIC_RUNNER + "' ";
    const std::string cases[] = {
        desktop + "--quit-after-frames 60",
        desktop + "--script quits.txt",
        runner + "quits.txt",
        runner + "--quit-after-frames 60 long.txt",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        fs::remove(dir / "shot.png");
        const std::string command = "cd '" + dir.string() +
                                    "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + c +
                                    " --data data --seed 3 --start classic --screenshot shot.png "
                                    "> out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir / "err.txt");
        // By frame 60 the board has popped in: far more than the clear colour and a few shapes.
        EXPECT_GT(testing_support::SampledColours(ReadStoredPng(ReadFile(dir / "shot.png"))), 50u);
    }
    fs::remove_all(dir);
}

}  // namespace

// A script path that names no script (a folder, a missing file) stops the program at once with
// the reason, as the headless runner does.
TEST(DesktopSmokeTest, AScriptThatIsNoScriptIsRefused) {
    const fs::path dir =
        fs::temp_directory_path() / ("concentric-desktop-noscript-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // The folder exists and missing.txt is never created. The folder is the less obvious case: on
    // Linux a file stream can open one without error and fail only when it reads.
    for (const char* script : {"folder", "missing.txt"}) {
        const std::string command = "cd '" + dir.string() +
                                    "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    CONCENTRIC_DESKTOP + "' --data data --script " + script +
                                    " --quit-after-frames 5 > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << script;
        EXPECT_EQ(WEXITSTATUS(status), 2) << script << ReadFile(dir / "out.txt");
        // The message must name the path as it was given, so the user can see which argument was
        // wrong.
        EXPECT_NE(ReadFile(dir / "err.txt").find(script), std::string::npos)
            << ReadFile(dir / "err.txt");
    }
    fs::remove_all(dir);
}
