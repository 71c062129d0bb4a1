// The headless runner's options, its command line and the settings they give.
#pragma once
// The headless runner's command line: the options it shares with the desktop program, its own,
// and the script to play.

#include <filesystem>
#include <vector>

#include "apps/cli/CommandLine.h"
#include "apps/cli/SharedOptions.h"
#include "apps/script/ScriptRunner.h"

struct RunnerOptions {
    cli::SharedOptions shared;
    std::vector<std::filesystem::path> extraAssets;
    float frameTime = 1.0f / 60;
    std::filesystem::path log;
    std::filesystem::path saveMarkers;
    std::filesystem::path frameMarks;    // what each frame did, for scripts/profile (FrameMarks.h)
    std::filesystem::path script = "-";  // standard input
};

// The command line that reads into `options` (which must outlive it).
cli::CommandLine RunnerCommandLine(RunnerOptions& options);

// The runner's settings from the options, with the assets folder they resolve to (--assets,
// $CONCENTRIC_ASSETS, the source tree). `assetsSource` names where it came from, for messages.
ScriptRunner::Settings RunnerSettings(const RunnerOptions& options, std::string& assetsSource);
