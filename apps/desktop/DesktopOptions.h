// The desktop program's options and the command line that reads them.
#pragma once
// The desktop program's command line: the options it shares with the headless runner, and its
// own.

#include "apps/cli/CommandLine.h"
#include "apps/cli/SharedOptions.h"

struct DesktopOptions {
    cli::SharedOptions shared;
    bool modes = false;            // the mode-selection panel opens on the first frame
    std::filesystem::path record;  // the session is recorded there, in a folder that exists
    bool version = false;          // print the version instead of running
};

// The command line that reads into `options` (which must outlive it).
cli::CommandLine DesktopCommandLine(DesktopOptions& options);
