// Finding the game's assets folder for the desktop program (AssetsFolder.h).
#include "apps/desktop/AssetsFolder.h"

#include <system_error>

// Picks the assets folder from candidates in a fixed order; only the installed copy is tested on
// disk, without throwing, so a missing one falls through to the source tree, and a null or empty
// env counts as not set.
std::filesystem::path FindAssetsFolder(const std::filesystem::path& given, const char* env,
                                       const std::filesystem::path& programFolder,
                                       const std::filesystem::path& installed,
                                       const std::filesystem::path& sourceTree) {
    if (!given.empty()) return given;
    if (env && *env) return env;
    if (!programFolder.empty()) {
        const auto copy = (programFolder / installed).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(copy, error)) return copy;
    }
    return sourceTree;
}
