// concentric-headless: plays an input script against the game without a screen.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "apps/headless/OffscreenShot.h"
#include "apps/headless/RunnerOptions.h"
#include "apps/headless/ScriptScreenshot.h"
#include "apps/script/FrameMarks.h"
#include "apps/script/ScriptRunner.h"

// Plays one script through a ScriptRunner, with optional log, screenshot and frame marks. Inputs
// and outputs are checked first, then the hooks are set, then the script runs, and the screenshot
// is finished last. A refused command line, folder, log or marks file answers 2 with the usage; a
// script that cannot be opened or run, or a missing picture, answers 1.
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
    // A script among the shared options wins over the operand.
    if (!options.shared.script.empty()) options.script = options.shared.script;
    std::string assetsSource;
    const ScriptRunner::Settings settings = RunnerSettings(options, assetsSource);
    // Comes before the log is opened, so a refused folder does not empty an existing log file.
    if (std::string problem = cli::CheckAssetsFolder(settings.assetsFolder); !problem.empty()) {
        return refuse(assetsSource + ": " + problem);
    }

    std::ofstream logFile;
    if (!options.log.empty()) {
        logFile.open(options.log, std::ios::trunc);
        if (!logFile) return refuse("--log: cannot write '" + options.log.string() + "'");
    }
    std::ifstream scriptFile;
    if (std::string error;
        options.script != "-" && !ScriptRunner::OpenScript(options.script, scriptFile, error)) {
        std::cerr << "concentric-headless: " << error << "\n";
        return 1;
    }

    // The log stream is declared before the runner and so outlives it.
    ScriptRunner runner(settings, options.log.empty() ? std::cout : logFile);
    runner.useWindowFonts = MeasureTextsForScreenshots;
    std::optional<ScriptScreenshot> screenshot;
    // This Watch assigns the runner's hooks outright, replacing what was there, so it has to come
    // before the marks add theirs.
    if (!options.shared.screenshot.empty()) screenshot.emplace(options.shared).Watch(runner);
    FrameMarks marks;
    if (!options.frameMarks.empty()) {
        // Tried before the run, so a bad path is refused before the script has played.
        if (!marks.WriteAtEnd(options.frameMarks)) {
            return refuse("--frame-marks: cannot write '" + options.frameMarks.string() + "'");
        }
        marks.Watch(runner);
    }
    std::string error;
    if (!runner.Run(options.script == "-" ? std::cin : scriptFile, error)) {
        std::cerr << "concentric-headless: " << error << "\n";
        return 1;
    }
    // Finish may still have to draw the last frame, so it is called only after Run and while the
    // runner exists.
    if (screenshot && !screenshot->Finish(error)) {
        std::cerr << "concentric-headless: screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}
