// The command-line options the desktop program and the headless runner share.
#pragma once
// The options the desktop program and the headless runner share, each checked as it is read:
// a run that starts has only good values.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "apps/cli/CommandLine.h"
#include "host/data/Json.h"

namespace cli {

struct SharedOptions {
    std::optional<uint64_t> seed;        // none: the program's own default
    std::string language;                // a known name; empty: the program's default
    std::filesystem::path dataFolder;    // empty: the program's default
    std::filesystem::path assetsFolder;  // empty: found by the program (CheckAssetsFolder it)
    std::string start;                   // a mode StartGameInMode knows
    std::filesystem::path script;        // an input script that can be opened
    std::filesystem::path screenshot;    // a PNG to write, in a folder that exists
    long long screenshotFrames = -1;     // the frame to shoot (from 1), or
    double screenshotSeconds = -1;       // the first frame at this time, or (neither) the last
    long long quitAfterFrames = -1;      // from 1
    std::filesystem::path adSettingsFile;
    std::optional<host::Json> adSettings;  // its object, already checked
    int windowWidth = 0;                   // 0: the program's default
    int windowHeight = 0;
    bool debugLog = false;
};

// What each program says its defaults are, in its usage.
struct SharedDefaults {
    std::string seed;
    std::string language;
    std::string data;
    std::string assets;
    std::string window;
};

void AddSharedOptions(CommandLine& line, SharedOptions& options, const SharedDefaults& defaults);

// What is wrong with a folder as the game's assets, or "".
std::string CheckAssetsFolder(const std::filesystem::path& folder);
// What keeps a file from being written (a folder, or no folder to hold it), or "".
std::string CheckOutputFile(const std::filesystem::path& file);
// What keeps a file from being played as a script (a folder, unreadable, too large), or "".
std::string CheckScript(const std::filesystem::path& file);

}  // namespace cli
