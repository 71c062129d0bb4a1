#include "apps/desktop/DesktopOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "apps/script/ScriptRunner.h"
#include "host/core/Platform.h"

const char* DesktopUsage() {
    return "usage: concentric [options]\n"
           "  --data DIR              saves (default: org.concentric.game in $XDG_DATA_HOME or "
           "~/.local/share)\n"
           "  --assets DIR            assets (default: $CONCENTRIC_ASSETS, the installed ones, "
           "the source's)\n"
           "  --language NAME         English, Chinese, ChineseSimplified, ChineseTraditional or "
           "Other\n"
           "  --seed N                random seed (default: from the clock)\n"
           "  --script FILE           play an input script in the window, as the headless "
           "runner does\n"
           "  --start MODE            classic, double, onering or time: go on with its game or "
           "start one\n"
           "  --modes                 open the mode selection on the first frame\n"
           "  --screenshot FILE       write a PNG of the last frame (F12 saves one at any time)\n"
           "  --screenshot-frames N   ... of frame N instead\n"
           "  --screenshot-seconds S  ... of the frame at S seconds instead\n"
           "  --ad-settings FILE      a JSON object over the sample ads' Config/AdsSdk.json\n"
           "  --debug-log             errors on screen (F1 hides them) and in DATA/log/, frame "
           "rate, memory\n"
           "  --quit-after-frames N   quit after N frames\n"
           "  --window WxH            the window's size (default: portrait 9:16, up to "
           "576x1024)\n"
           "  --version               print the version and exit\n"
           "  --help, -h              print this help and exit\n";
}

namespace {

constexpr std::string_view kValueOptions[] = {"--data",
                                              "--assets",
                                              "--language",
                                              "--seed",
                                              "--script",
                                              "--start",
                                              "--screenshot",
                                              "--screenshot-frames",
                                              "--screenshot-seconds",
                                              "--ad-settings",
                                              "--quit-after-frames",
                                              "--window"};

bool TakesValue(std::string_view option) {
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), option) !=
           std::end(kValueOptions);
}

}  // namespace

bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& o, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return false;
        }
        if (arg == "--version") {
            o.version = true;
            continue;
        }
        if (arg == "--modes") {
            o.modes = true;
            continue;
        }
        if (arg == "--debug-log") {
            o.debugLog = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unknown argument " + arg;
            return false;
        }
        if (!TakesValue(arg)) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--data") {
            o.dataFolder = value;
        } else if (arg == "--assets") {
            o.assetsFolder = value;
        } else if (arg == "--language") {
            if (host::SystemLanguageFromName(value) == host::SystemLanguage::Unknown) {
                error = "unknown language '" + value + "'";
                return false;
            }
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
        } else if (arg == "--window") {
            if (!ScriptRunner::ParseScreenSize(value, o.windowWidth, o.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT, each from 1 to " +
                        std::to_string(ScriptRunner::kMaxScreenSide) + ", not '" + value + "'";
                return false;
            }
        }
        if (end && (*end != '\0' || end == value.c_str())) {
            error = arg + " needs a number, not '" + value + "'";
            return false;
        }
    }
    return true;
}
