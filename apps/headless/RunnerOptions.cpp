// The headless runner's command line and the settings it gives the script runner.
#include "apps/headless/RunnerOptions.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "apps/cli/Values.h"

// Command-line text becomes a RunnerOptions, and that becomes the settings a ScriptRunner is built
// from. RunnerCommandLine registers one handler per option; a handler stores its value and answers
// an empty string to accept it or a message to refuse it. RunnerSettings runs after parsing, picks
// the assets folder and copies the rest, leaving the runner's own defaults where an option was not
// given. The log, frame marks and script paths are not part of the settings, so the caller has to
// act on them itself.
cli::CommandLine RunnerCommandLine(RunnerOptions& o) {
    cli::CommandLine line("concentric-headless", "[options] [SCRIPT]");
    line.Operand("SCRIPT", "input script to play ('-' or none: standard input)",
                 [&o](const std::string& v) -> std::string {
                     o.script = v;
                     // Standard input has no file to check, so '-' is accepted as it is.
                     return v == "-" ? "" : cli::CheckScript(v);
                 });
    cli::AddSharedOptions(line, o.shared,
                          {"1", "English", "memory only", "$CONCENTRIC_ASSETS or the source's",
                           "576x1024; the canvas fits in it"});
    line.Value("--extra-assets", "DIR", "a further assets folder, searched after the first",
               [&o](const std::string& v) -> std::string {
                   std::error_code ec;
                   // With the error code a missing or unreadable path counts as no folder instead
                   // of throwing. Accepted folders are appended, which keeps them in the order
                   // given.
                   if (!std::filesystem::is_directory(v, ec)) return "'" + v + "' is not a folder";
                   o.extraAssets.push_back(v);
                   return "";
               });
    line.Value("--frametime", "SECONDS", "time each frame advances (default 1/60)",
               [&o](const std::string& v) -> std::string {
                   float t = 0;
                   // Written as !(t > 0) rather than t <= 0 so that NaN is refused too. A value of
                   // 0.02 makes 50 frames per second of game time.
                   if (!cli::ParseFloat(v, t) || !(t > 0)) {
                       return "needs a positive number of seconds, not '" + v + "'";
                   }
                   o.frameTime = t;
                   return "";
               });
    line.Value("--log", "FILE", "write log lines to FILE instead of standard output",
               [&o](const std::string& v) -> std::string {
                   // Not checked here: main opens the file and refuses the command line if that
                   // fails.
                   o.log = v;
                   return "";
               });
    line.Value("--save-markers", "FILE",
               "append a line to FILE as each save of prefs.json completes (drivers that kill)",
               [&o](const std::string& v) -> std::string {
                   o.saveMarkers = v;
                   // Checked while parsing, unlike --log and --frame-marks, whose files main tries
                   // itself.
                   return cli::CheckOutputFile(v);
               });
    line.Value("--frame-marks", "FILE",
               "write one line per frame to FILE: its number and what it did (scripts/profile)",
               [&o](const std::string& v) -> std::string {
                   o.frameMarks = v;
                   return "";
               });
    return line;
}

ScriptRunner::Settings RunnerSettings(const RunnerOptions& options, std::string& assetsSource) {
    const cli::SharedOptions& shared = options.shared;
    ScriptRunner::Settings settings;
    const char* assetsEnv = std::getenv("CONCENTRIC_ASSETS");
    // The first source that is set wins, even if its folder turns out to be unusable; the caller
    // checks the folder and uses assetsSource to say which one was at fault.
    if (!shared.assetsFolder.empty()) {
        settings.assetsFolder = shared.assetsFolder;
        assetsSource = "--assets";
    } else if (assetsEnv && *assetsEnv) {
        // An empty variable counts as unset and falls through to the built-in folder.
        settings.assetsFolder = assetsEnv;
        assetsSource = "CONCENTRIC_ASSETS";
    } else {
        settings.assetsFolder = CONCENTRIC_DEFAULT_ASSETS;
        assetsSource = "assets";
    }
    // Tests whether a seed was given, not its value, so a seed of 0 is passed on.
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
    settings.saveMarkers = options.saveMarkers;
    settings.drawsPictures = !shared.screenshot.empty();
    // The width alone decides for both sides; without one the settings keep their own screen size.
    if (shared.windowWidth > 0) {
        settings.screenWidth = shared.windowWidth;
        settings.screenHeight = shared.windowHeight;
    }
    if (shared.adSettings) {
        for (const auto& [key, value] : shared.adSettings->Members()) {
            // The value crosses over as its dumped text, so the runner's settings hold strings and
            // no JSON values.
            settings.adSettings.emplace_back(key, value.Dump());
        }
    }
    return settings;
}
