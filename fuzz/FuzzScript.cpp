// The runner's script parser on arbitrary bytes, each script played on a fresh game. A script may
// only cost a bounded number of frames here (the fuzzer needs speed, not endurance), and lines that
// write files or move the data folder are left out so that no input touches the disk outside.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "apps/script/ScriptRunner.h"

namespace {

constexpr double kFrameBudget = 600;

// Whether the script stays within the budget and off the disk, judged by its first words.
bool Playable(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    double frameTime = 1.0 / 60.0;
    double frames = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string verb, value;
        words >> verb >> value;
        if (verb == "dump" || verb == "data") return false;
        const double number = std::strtod(value.c_str(), nullptr);
        if (verb == "frametime") frameTime = number;
        if (verb == "frames") frames += number;
        if (verb == "seconds") frames += number / frameTime;
        if (!(frames <= kFrameBudget) || !(frameTime >= 1e-3)) return false;
        frames += 2;  // each input line runs a frame or two
    }
    return frames <= kFrameBudget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Playable(text)) return 0;
    ScriptRunner::Settings settings;
    settings.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    std::ostringstream log;
    ScriptRunner runner(settings, log);
    std::istringstream script(text);
    std::string error;
    if (!runner.Run(script, error) && error.empty()) std::abort();  // a failed run says why
    return 0;
}
