// concentric: the game in a desktop window (SDL2).
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/cli/SharedOptions.h"
#include "apps/desktop/AssetsFolder.h"
#include "apps/desktop/DesktopLoop.h"
#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/DesktopWindow.h"
#include "apps/script/ScriptRunner.h"
#include "frame/DebugLog.h"
#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "host/widgets/TextWidget.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "sdk/SampleAdSettings.h"

namespace {

using Clock = DesktopLoop::Clock;

// The assets: --assets, $CONCENTRIC_ASSETS, the installed copy, the source tree.
std::filesystem::path AssetsFolder(const cli::SharedOptions& shared) {
    char* programFolder = SDL_GetBasePath();
    const std::filesystem::path folder = FindAssetsFolder(
        shared.assetsFolder, std::getenv("CONCENTRIC_ASSETS"), programFolder ? programFolder : "",
        CONCENTRIC_INSTALLED_ASSETS, CONCENTRIC_DEFAULT_ASSETS);
    SDL_free(programFolder);
    return folder;
}

// The game in the window until it quits: the script first, if there is one. Answers the exit
// status.
int Play(const DesktopOptions& options, const DesktopWindow& window,
         const std::filesystem::path& assetsFolder, Clock::time_point programStart) {
    const cli::SharedOptions& shared = options.shared;
    platform::SdlPlatform platform({shared.dataFolder, shared.language});
    host::HostOptions hostOptions;
    hostOptions.seed =
        shared.seed.value_or(static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
    hostOptions.assetsFolder = assetsFolder;
    std::cout << "assets " << assetsFolder.string() << "\n";
    hostOptions.logListener = [](const host::LogEntry& e) {
        std::cout << host::FormatLogEntry(e) << "\n";
    };
    window.PixelSize(hostOptions.screenWidth, hostOptions.screenHeight);
    std::cout << "window " << window.width << "x" << window.height << ", drawing "
              << hostOptions.screenWidth << "x" << hostOptions.screenHeight << " pixels\n";
    host::Host host(platform, hostOptions);
    if (shared.adSettings) {
        sdk::OverrideSampleAdSettings(*shared.adSettings, shared.adSettingsFile.string());
    }
    platform::SdlRenderer renderer(window.renderer);
    host::TextWidget::SetTextMeasurer(renderer.MakeTextMeasurer());
    BuildGameScene(host);
    if (shared.debugLog) StartDebugLog();

    DesktopLoop loop(host, renderer, window, options, programStart);
    int result = 0;
    if (!shared.script.empty()) {
        std::ifstream scriptFile;
        std::string error;
        ScriptRunner script(
            host, [&loop](const host::FrameInput& in) { return loop.Step(&in); }, 1.0f / 60);
        if (!ScriptRunner::OpenScript(shared.script, scriptFile, error) ||
            !script.Run(scriptFile, error)) {
            std::cerr << "concentric: " << error << "\n";
            result = 1;
        }
        loop.ScriptEnded();
    }
    while (result == 0 && loop.Step(nullptr)) {
    }
    if (loop.Frames() > 0) {
        std::cout << "frames " << loop.Frames() << ", game and drawing "
                  << loop.FrameCostMs() / loop.Frames() << " ms per frame on average\n";
    }
    return result != 0 ? result : loop.Result();
}

}  // namespace

int main(int argc, char** argv) {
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
    const int result = Play(options, window, assetsFolder, programStart);
    window.Close();
    return result;
}
