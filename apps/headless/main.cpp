// concentric-headless: plays an input script against the game without a screen.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/cli/SharedOptions.h"
#include "apps/cli/Values.h"
#include "apps/headless/OffscreenShot.h"
#include "apps/script/ScriptRunner.h"
#include "sdk/SampleAdSettings.h"

namespace {

struct RunnerOptions {
    cli::SharedOptions shared;
    std::vector<std::filesystem::path> extraAssets;
    float frameTime = 1.0f / 60;
    std::filesystem::path log;
    std::filesystem::path script = "-";
};

cli::CommandLine RunnerCommandLine(RunnerOptions& o) {
    cli::CommandLine line("concentric-headless", "[options] [SCRIPT]");
    line.Operand("SCRIPT", "input script to play ('-' or none: standard input)",
                 [&o](const std::string& v) -> std::string {
                     if (v == "-") return "";
                     std::ifstream in;
                     std::string problem;
                     if (!ScriptRunner::OpenScript(v, in, problem)) return problem;
                     o.script = v;
                     return "";
                 });
    cli::AddSharedOptions(line, o.shared,
                          {"1", "English", "memory only", "$CONCENTRIC_ASSETS or the source's",
                           "576x1024; the canvas fits in it"});
    line.Value("--extra-assets", "DIR", "a further assets folder, searched after the first",
               [&o](const std::string& v) -> std::string {
                   std::error_code ec;
                   if (!std::filesystem::is_directory(v, ec)) return "'" + v + "' is not a folder";
                   o.extraAssets.push_back(v);
                   return "";
               });
    line.Value("--frametime", "SECONDS", "time each frame advances (default 1/60)",
               [&o](const std::string& v) -> std::string {
                   float t = 0;
                   if (!cli::ParseFloat(v, t) || !(t > 0)) {
                       return "needs a positive number of seconds, not '" + v + "'";
                   }
                   o.frameTime = t;
                   return "";
               });
    line.Value("--log", "FILE", "write log lines to FILE instead of standard output",
               [&o](const std::string& v) -> std::string {
                   o.log = v;
                   return "";
               });
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    cli::CommandLine line = RunnerCommandLine(options);
    const auto refuse = [&line](const std::string& message) {
        std::cerr << "concentric-headless: " << message << "\n" << line.Usage();
        return 2;
    };
    switch (line.Parse(argc, argv)) {
        case cli::CommandLine::Outcome::Help:
            std::cout << line.Usage() << "The script format is described in "
                      << "docs/headless-script.md.\n";
            return 0;
        case cli::CommandLine::Outcome::Refused:
            return refuse(line.Error());
        case cli::CommandLine::Outcome::Run:
            break;
    }
    const cli::SharedOptions& shared = options.shared;
    if (!shared.script.empty()) options.script = shared.script;

    ScriptRunner::Settings settings;
    // The assets: --assets, else $CONCENTRIC_ASSETS, else the source tree this was built from.
    const char* assetsEnv = std::getenv("CONCENTRIC_ASSETS");
    settings.assetsFolder = !shared.assetsFolder.empty() ? shared.assetsFolder
                            : assetsEnv && *assetsEnv    ? assetsEnv
                                                         : CONCENTRIC_DEFAULT_ASSETS;
    if (std::string problem = cli::CheckAssetsFolder(settings.assetsFolder); !problem.empty()) {
        return refuse((shared.assetsFolder.empty() && assetsEnv && *assetsEnv
                           ? "CONCENTRIC_ASSETS: "
                           : "assets: ") +
                      problem);
    }
    if (shared.seed) settings.seed = *shared.seed;
    if (!shared.language.empty()) {
        settings.language = host::SystemLanguageFromName(shared.language);
    }
    settings.dataFolder = shared.dataFolder;
    settings.start = shared.start;
    settings.debugLog = shared.debugLog;
    settings.quitAfterFrames = shared.quitAfterFrames;
    settings.frameTime = options.frameTime;
    settings.extraAssets = options.extraAssets;
    if (shared.windowWidth > 0) {
        settings.screenWidth = shared.windowWidth;
        settings.screenHeight = shared.windowHeight;
    }
    if (shared.adSettings) {
        for (const auto& [key, value] : shared.adSettings->Members()) {
            settings.adSettings.emplace_back(key, value.Dump());
        }
    }

    std::ofstream logFile;
    if (!options.log.empty()) {
        logFile.open(options.log, std::ios::trunc);
        if (!logFile) return refuse("--log: cannot write '" + options.log.string() + "'");
    }
    std::ostream& log = options.log.empty() ? std::cout : logFile;

    std::ifstream scriptFile;
    if (std::string error;
        options.script != "-" && !ScriptRunner::OpenScript(options.script, scriptFile, error)) {
        std::cerr << "concentric-headless: " << error << "\n";
        return 1;
    }
    std::istream& script = options.script == "-" ? std::cin : scriptFile;

    const bool shooting = !shared.screenshot.empty();
    if (shooting) MeasureTextsForScreenshots();
    ScriptRunner runner(settings, log);
    // The frame asked for is shot as it is drawn, since its draw list points at what the scene
    // holds only until the next frame. Without one, the last frame before the game quits is
    // shot: the frame that quits shows nothing.
    std::string shotError = "the script ran no such frame";
    bool shotTaken = false, shotWritten = false;
    const host::DrawList* lastList = nullptr;
    host::Vec2 lastSize;
    const auto shoot = [&](const host::DrawList& list, host::Vec2 size) {
        shotTaken = true;
        shotWritten = WriteOffscreenScreenshot(
            list, static_cast<int>(size.x), static_cast<int>(size.y), shared.screenshot, shotError);
    };
    const bool shotAtEnd = shared.screenshotFrames < 0 && shared.screenshotSeconds < 0;
    if (shooting) {
        runner.afterFrame = [&](host::Host& h, const host::DrawList& list) {
            if (shotTaken) return;
            if (shotAtEnd) {
                lastList = &list;
                lastSize = h.ScreenSize();
            } else if (h.GetClock().FrameCount() == shared.screenshotFrames ||
                       (shared.screenshotSeconds >= 0 &&
                        h.GetClock().RealTimeSinceStartup() >= shared.screenshotSeconds)) {
                shoot(list, h.ScreenSize());
            }
        };
        runner.beforeFrame = [&](const host::FrameInput& in) {
            const bool quits = std::find(in.appEvents.begin(), in.appEvents.end(),
                                         host::AppEvent::Quit) != in.appEvents.end();
            if (quits && shotAtEnd && !shotTaken && lastList) shoot(*lastList, lastSize);
        };
    }
    std::string error;
    if (!runner.Run(script, error)) {
        std::cerr << "concentric-headless: " << error << "\n";
        return 1;
    }
    if (shooting) {
        if (!shotTaken && lastList) shoot(*lastList, lastSize);
        if (!shotTaken || !shotWritten) {
            std::cerr << "concentric-headless: screenshot: " << shotError << "\n";
            return 1;
        }
    }
    return 0;
}
