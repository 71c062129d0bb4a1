// FindAssetsFolder: where the desktop program finds the game's assets.
#pragma once

#include <filesystem>

// Where the game's assets are, first found of: the --assets folder, $CONCENTRIC_ASSETS, the
// installed copy (`installed`, relative to the program's folder), the source tree it was built
// from. The given folder and the variable are taken as they are, so a wrong one is reported by
// the loader rather than passed over.
std::filesystem::path FindAssetsFolder(const std::filesystem::path& given, const char* env,
                                       const std::filesystem::path& programFolder,
                                       const std::filesystem::path& installed,
                                       const std::filesystem::path& sourceTree);
