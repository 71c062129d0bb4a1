#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"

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

using testing_support::ReadFile;

uint32_t BigEndian(const std::string& s, std::size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Width, height and the raw scanlines of a PNG whose image data is zlib "stored" blocks, as
// ours are; an empty result when it is not such a file.
struct Png {
    uint32_t width = 0, height = 0;
    std::string scanlines;
};

Png ReadStoredPng(const std::string& file) {
    Png png;
    if (file.size() < 33 || file.compare(1, 3, "PNG") != 0) return png;
    png.width = BigEndian(file, 16);
    png.height = BigEndian(file, 20);
    std::string zlib;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = BigEndian(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (type == "IDAT") zlib += file.substr(at + 8, length);
        at += 12 + length;
    }
    for (std::size_t at = 2; at + 5 <= zlib.size();) {  // after the zlib header
        const bool last = zlib[at] & 1;
        const uint32_t len = uint8_t(zlib[at + 1]) | (uint32_t(uint8_t(zlib[at + 2])) << 8);
        png.scanlines += zlib.substr(at + 5, len);
        at += 5 + len;
        if (last) break;
    }
    return png;
}

TEST(DesktopSmokeTest, StartsDrawsWritesAScreenshotAndExits) {
    const fs::path dir =
        fs::temp_directory_path() / ("concentric-desktop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "frames 1\nshow TestUI smoke test\nframes 70\n"
                                         "tap /UIRoot/BottomCanvas/TestUI/Click1\nframes 5\n";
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
    ASSERT_EQ(std::sscanf(out.c_str() + at, "window %ux%u, drawing %ux%u", &ww, &wh, &pw, &ph), 4);
    EXPECT_NEAR(double(ww) / wh, 9.0 / 16.0, 0.01);  // portrait 9:16

    const Png png = ReadStoredPng(ReadFile(dir / "shot.png"));
    EXPECT_EQ(png.width, pw);
    EXPECT_EQ(png.height, ph);
    ASSERT_EQ(png.scanlines.size(), std::size_t(ph) * (1 + 4 * pw));
    std::set<uint32_t> colours;
    for (uint32_t y = 0; y < ph; y += 7) {
        for (uint32_t x = 0; x < pw; x += 7) {
            const std::size_t p = y * (1 + 4 * pw) + 1 + 4 * x;
            colours.insert(BigEndian(png.scanlines, p));
        }
    }
    EXPECT_GT(colours.size(), 1u) << "the screenshot is one flat colour";
    // The script played in the window: the button it tapped retitled the screen.
    EXPECT_NE(out.find("[I] BtnEvnt_Click1"), std::string::npos) << out;
    // Closing saved the game as a pause does.
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
    fs::remove_all(dir);
}

TEST(DesktopSmokeTest, WithoutADisplayItSaysSoAndFails) {
    const std::string command = std::string("SDL_VIDEODRIVER=nosuchdriver '") + CONCENTRIC_DESKTOP +
                                "' > /dev/null 2> /tmp/concentric-nodisplay.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadFile("/tmp/concentric-nodisplay.txt").find("no display"), std::string::npos);
}

}  // namespace
