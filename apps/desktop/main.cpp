// concentric: the game in a desktop window (SDL2).
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "apps/cli/SharedOptions.h"
#include "apps/desktop/AssetsFolder.h"
#include "apps/desktop/DesktopLoop.h"
#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/DesktopSession.h"
#include "apps/desktop/DesktopWindow.h"

namespace {

using Clock = DesktopLoop::Clock;

// The assets: --assets, $CONCENTRIC_ASSETS, the installed copy, the source tree.
std::filesystem::path AssetsFolder(const cli::SharedOptions& shared) {
    // SDL allocates this string and the caller frees it, after the search has read it. It may be
    // null, which is passed on as an empty folder name.
    char* programFolder = SDL_GetBasePath();
    const std::filesystem::path folder = FindAssetsFolder(
        shared.assetsFolder, std::getenv("CONCENTRIC_ASSETS"), programFolder ? programFolder : "",
        CONCENTRIC_INSTALLED_ASSETS, CONCENTRIC_DEFAULT_ASSETS);
    SDL_free(programFolder);
    return folder;
}

}  // namespace

// Exit status 2 means a refused command line or assets folder, 1 a window or recording that could
// not be opened; help and the version answer 0. Otherwise the status is what the session's Run
// answers.
int main(int argc, char** argv) {
    // Read before anything else, so that times counted from it include the parsing and the opening
    // of the window.
    const auto programStart = Clock::now();
    DesktopOptions options;
    cli::CommandLine line = DesktopCommandLine(options);
    const auto refuse = [&line](const std::string& message) {
        std::cerr << "concentric: " << message << "\n" << line.Usage();
        return 2;
    };
    switch (line.Parse(argc, argv)) {
        case cli::CommandLine::Outcome::Help:
            std::cout << line.Usage();
            return 0;
        case cli::CommandLine::Outcome::Refused:
            return refuse(line.Error());
        case cli::CommandLine::Outcome::Run:
            break;
    }
    if (options.version) {
        std::cout << "concentric " CONCENTRIC_VERSION "\n";
        return 0;
    }
    // The assets are checked before any window opens, wherever they were found.
    const std::filesystem::path assetsFolder = AssetsFolder(options.shared);
    if (std::string problem = cli::CheckAssetsFolder(assetsFolder); !problem.empty()) {
        const char* env = std::getenv("CONCENTRIC_ASSETS");
        // The variable is blamed only when it was the one used: --assets goes before it, and an
        // empty variable counts as unset.
        return refuse((options.shared.assetsFolder.empty() && env && *env ? "CONCENTRIC_ASSETS: "
                                                                          : "assets: ") +
                      problem);
    }

    DesktopWindow window;
    std::string error;
    if (!window.Open(options.shared.windowWidth, options.shared.windowHeight, error)) {
        std::cerr << "concentric: " << error << "\n";
        return 1;
    }
    // Stays 1 unless the session is good and runs.
    int result = 1;
    {
        // The inner block ends the session before window.Close() destroys the renderer and quits
        // SDL, both of which the session's members still use. It also keeps options and window
        // alive longer than the session that refers to them.
        DesktopSession session(options, window, assetsFolder, programStart);
        if (session.Good(error)) {
            result = session.Run();
        } else {
            std::cerr << "concentric: " << error << "\n";
        }
    }
    window.Close();
    return result;
}
