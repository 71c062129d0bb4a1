#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The desktop program's command line.
struct DesktopOptions {
    std::filesystem::path dataFolder;    // empty: the user's data folder
    std::filesystem::path assetsFolder;  // empty: see FindAssetsFolder
    std::string language;                // empty: from the locale
    uint64_t seed = 0;
    bool seedGiven = false;            // else a seed from the clock
    std::filesystem::path script;      // input script played in the window
    std::filesystem::path screenshot;  // PNG of frame screenshotFrames, at screenshotSeconds,
    long long screenshotFrames = -1;   // or (neither given) of the last frame
    double screenshotSeconds = -1;
    std::string start;                 // classic, double, onering, time
    bool modes = false;                // the mode-selection panel opens on the first frame
    long long quitAfterFrames = -1;    // for tests and scripted runs
    std::filesystem::path adSettings;  // JSON over the sample ads' own settings
    bool debugLog = false;             // the diagnostics overlay and log file
    bool version = false;              // print the version instead of running
    int windowWidth = 0;               // the window's size in points; 0: portrait 9:16, as
    int windowHeight = 0;              // large as the display allows up to 576 x 1024
};

// Reads the options; false with a message in `error` (or `help` set) when the program should
// not run.
bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& options, std::string& error,
                         bool& help);
const char* DesktopUsage();
