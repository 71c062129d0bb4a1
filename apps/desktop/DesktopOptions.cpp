#include "apps/desktop/DesktopOptions.h"

#include <cstdlib>

const char* DesktopUsage() {
    return "usage: concentric [options]\n"
           "  --data DIR               data folder (default: $XDG_DATA_HOME or ~/.local/share,\n"
           "                           then org.concentric.game)\n"
           "  --assets DIR             assets folder (default: $CONCENTRIC_ASSETS or the source)\n"
           "  --language NAME          English, Chinese, ChineseSimplified, ChineseTraditional,\n"
           "                           Other (default: from the locale)\n"
           "  --seed N                 random seed (default: from the clock)\n"
           "  --script FILE            play an input script in the window (as the headless "
           "runner)\n"
           "  --start MODE             classic, double, onering or time: continue its running\n"
           "                           game, or start a fresh one\n"
           "  --modes                  open the mode selection (modes, best scores and the\n"
           "                           colour-blind switch) on the first frame\n"
           "  --screenshot FILE        write a PNG of the last frame, or of frame\n"
           "                           --screenshot-frames N or --screenshot-seconds S\n"
           "                           (F12 saves one at any time)\n"
           "  --ad-settings FILE       the sample ads' settings over Config/AdsSdk.json\n"
           "                           (a JSON object; see docs/ads-sdk.md)\n"
           "  --debug-log              the diagnostics: error lines on screen (F1 hides them)\n"
           "                           and in DATA/log/log_yyyyMMdd.txt, frame rate, memory\n"
           "  --quit-after-frames N    quit after N frames\n";
}

bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& o, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return false;
        }
        if (arg == "--modes") {
            o.modes = true;
            continue;
        }
        if (arg == "--debug-log") {
            o.debugLog = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
            return false;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--data") {
            o.dataFolder = value;
        } else if (arg == "--assets") {
            o.assetsFolder = value;
        } else if (arg == "--language") {
            o.language = value;
        } else if (arg == "--seed") {
            o.seed = std::strtoull(value.c_str(), &end, 10);
            o.seedGiven = true;
        } else if (arg == "--script") {
            o.script = value;
        } else if (arg == "--start") {
            o.start = value;
        } else if (arg == "--screenshot") {
            o.screenshot = value;
        } else if (arg == "--screenshot-frames") {
            o.screenshotFrames = std::strtoll(value.c_str(), &end, 10);
        } else if (arg == "--screenshot-seconds") {
            o.screenshotSeconds = std::strtod(value.c_str(), &end);
        } else if (arg == "--ad-settings") {
            o.adSettings = value;
        } else if (arg == "--quit-after-frames") {
            o.quitAfterFrames = std::strtoll(value.c_str(), &end, 10);
        } else {
            error = "unknown option " + arg;
            return false;
        }
        if (end && *end != '\0') {
            error = arg + " needs a number, not '" + value + "'";
            return false;
        }
    }
    return true;
}
