// concentric-headless: plays an input script against the game without a screen.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/headless/OffscreenShot.h"
#include "apps/script/ScriptRunner.h"

namespace {

void PrintUsage() {
    std::cout
        << "usage: concentric-headless [options] [SCRIPT]\n"
           "  SCRIPT               input script to play ('-' or none: standard input)\n"
           "  --seed N             random seed (default 1)\n"
           "  --language NAME      system language: English, Chinese, ChineseSimplified,\n"
           "                       ChineseTraditional, Other (default English)\n"
           "  --data DIR           data folder for the preference file (default: memory only)\n"
           "  --assets DIR         assets folder (default: $CONCENTRIC_ASSETS or the source "
           "tree's)\n"
           "  --extra-assets DIR   a further assets folder, searched after the first\n"
           "  --frametime SECONDS  time each frame advances (default 1/60)\n"
           "  --log FILE           write log lines to FILE instead of standard output\n"
           "  --window WxH         the screen in pixels (default 576x1024); the canvas fits in it\n"
           "  --start MODE         classic, double, onering or time, after frame 1: its running\n"
           "                       game goes on, else a fresh game starts\n"
           "  --debug-log          the diagnostics overlay, and the log file under the data\n"
           "                       folder's log/ (needs --data)\n"
           "  --screenshot FILE    a PNG of frame --screenshot-frames N (default: the last),\n"
           "                       drawn by the desktop renderer on SDL's offscreen driver\n"
           "The script format is described in docs/headless-script.md.\n";
}

}  // namespace

int main(int argc, char** argv) {
    ScriptRunner::Settings settings;
    // The assets: --assets, else $CONCENTRIC_ASSETS, else the source tree this was built from.
    const char* assetsEnv = std::getenv("CONCENTRIC_ASSETS");
    settings.assetsFolder = assetsEnv && *assetsEnv ? assetsEnv : CONCENTRIC_DEFAULT_ASSETS;
    std::string scriptPath = "-";
    std::string logPath;
    std::string screenshot;
    long long screenshotFrame = -1;
    const auto refuse = [](const std::string& message) {
        std::cerr << "concentric-headless: " << message << "\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "concentric-headless: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--seed") {
            long long seed = 0;
            if (!ScriptRunner::ParseCount(value(), seed)) {
                return refuse("--seed needs a whole number");
            }
            settings.seed = static_cast<uint64_t>(seed);
        } else if (arg == "--language") {
            const std::string name = value();
            settings.language = host::SystemLanguageFromName(name);
        } else if (arg == "--assets") {
            settings.assetsFolder = value();
        } else if (arg == "--extra-assets") {
            settings.extraAssets.push_back(value());
        } else if (arg == "--data") {
            settings.dataFolder = value();
        } else if (arg == "--frametime") {
            float t = 0;
            if (!ScriptRunner::ParseFloat(value(), t) || !(t > 0)) {
                return refuse("--frametime needs a positive number");
            }
            settings.frameTime = t;
        } else if (arg == "--window") {
            if (!ScriptRunner::ParseScreenSize(value(), settings.screenWidth,
                                               settings.screenHeight)) {
                return refuse("--window needs WIDTHxHEIGHT in pixels, each from 1 to " +
                              std::to_string(ScriptRunner::kMaxScreenSide));
            }
        } else if (arg == "--log") {
            logPath = value();
        } else if (arg == "--start") {
            settings.start = value();
        } else if (arg == "--debug-log") {
            settings.debugLog = true;
        } else if (arg == "--screenshot") {
            screenshot = value();
        } else if (arg == "--screenshot-frames") {
            if (!ScriptRunner::ParseCount(value(), screenshotFrame)) {
                return refuse("--screenshot-frames needs a whole number");
            }
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            std::cerr << "concentric-headless: unknown option " << arg << "\n";
            PrintUsage();
            return 2;
        } else {
            scriptPath = arg;
        }
    }

    std::ofstream logFile;
    if (!logPath.empty()) {
        logFile.open(logPath, std::ios::trunc);
        if (!logFile) {
            std::cerr << "concentric-headless: cannot write " << logPath << "\n";
            return 2;
        }
    }
    std::ostream& log = logPath.empty() ? std::cout : logFile;

    std::ifstream scriptFile;
    if (std::string error;
        scriptPath != "-" && !ScriptRunner::OpenScript(scriptPath, scriptFile, error)) {
        return refuse(error);
    }
    std::istream& script = scriptPath == "-" ? std::cin : scriptFile;

    if (!screenshot.empty()) MeasureTextsForScreenshots();
    ScriptRunner runner(settings, log);
    // The frame asked for is shot as it is drawn, since its draw list points at what the scene
    // holds only until the next frame; the last frame's list is still good when the script ends.
    std::string shotError = "the script ran no such frame";
    bool shotTaken = false, shotWritten = false;
    const host::DrawList* lastList = nullptr;
    host::Vec2 lastSize;
    const auto shoot = [&](const host::DrawList& list, host::Vec2 size) {
        shotTaken = true;
        shotWritten = WriteOffscreenScreenshot(list, static_cast<int>(size.x),
                                               static_cast<int>(size.y), screenshot, shotError);
    };
    if (!screenshot.empty()) {
        runner.afterFrame = [&](host::Host& h, const host::DrawList& list) {
            if (screenshotFrame < 0) {
                lastList = &list;
                lastSize = h.ScreenSize();
            } else if (h.GetClock().FrameCount() == screenshotFrame) {
                shoot(list, h.ScreenSize());
            }
        };
    }
    std::string error;
    if (!runner.Run(script, error)) {
        std::cerr << "concentric-headless: " << error << "\n";
        return 1;
    }
    if (!screenshot.empty()) {
        if (lastList) shoot(*lastList, lastSize);
        if (!shotTaken || !shotWritten) {
            std::cerr << "concentric-headless: screenshot: " << shotError << "\n";
            return 1;
        }
    }
    return 0;
}
