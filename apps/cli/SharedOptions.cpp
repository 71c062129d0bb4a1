// The options both programs share, and the checks of folders, files and frame numbers.
#include "apps/cli/SharedOptions.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "apps/cli/Values.h"
#include "apps/script/ScriptRunner.h"
#include "frame/Main.h"
#include "sdk/SampleAdSettings.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// Declares options on a CommandLine and checks their values while they are parsed. A Value
// callback stores what it accepts in the caller's SharedOptions and answers with a problem text or
// an empty string, which CommandLine::Parse turns into a refusal or lets pass. The folder checks
// ask the file system through error codes, so a failed query becomes an answer instead of an
// exception.
std::string Quoted(const std::string& value) {
    return "'" + value + "'";
}

// A folder that does not exist yet passes; only an existing path of another kind is refused. If
// the existence query itself fails, the path passes too.
std::string CheckDataFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        return Quoted(folder.string()) + " is not a folder";
    }
    return "";
}

// Fills out only after the text has parsed and passed the settings check, so a refused file leaves
// it as it was.
std::string ReadAdSettings(const fs::path& file, std::optional<host::Json>& out) {
    std::error_code ec;
    // Asked before opening, because on Linux a stream can open a folder and fail only once it is
    // read.
    if (fs::is_directory(file, ec)) return Quoted(file.string()) + " is a folder";
    std::ifstream in(file);
    if (!in) return "cannot read " + Quoted(file.string());
    std::stringstream text;
    text << in.rdbuf();
    auto json = host::Json::Parse(text.str());
    if (!json) return Quoted(file.string()) + " is not JSON";
    if (std::string problem = sdk::CheckSampleAdSettings(*json); !problem.empty()) {
        return Quoted(file.string()) + ": " + problem;
    }
    out = std::move(json);
    return "";
}

// Both ends are included: 1 and 10000000 pass, 0 and 10000001 do not. out changes only on success,
// so the -1 that stands for no request survives a refusal.
std::string FrameNumber(const std::string& value, long long& out) {
    long long n = 0;
    if (!ParseCount(value, n) || n < 1 || n > kMaxFrames) {
        return "needs a frame number from 1 to " + std::to_string(kMaxFrames) + ", not " +
               Quoted(value);
    }
    out = n;
    return "";
}

}  // namespace

// Opens and creates nothing; a file that already exists passes.
std::string CheckOutputFile(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return Quoted(file.string()) + " is a folder";
    // A bare name such as shot.png has an empty parent path, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec)) {
        return "no folder " + Quoted(folder.string()) + " to write " +
               Quoted(file.filename().string()) + " in";
    }
    return "";
}

std::string CheckAssetsFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Quoted(folder.string()) + " is not a folder";
    for (const char* part : {"Config", "Prefabs"}) {
        if (!fs::is_directory(folder / part, ec)) {
            return Quoted(folder.string()) + " holds no game assets (no " + part + "/ in it)";
        }
    }
    return "";
}

// Opens the script only to learn whether it can be played; the stream closes on return, and
// DesktopSession::Run opens the file again.
std::string CheckScript(const fs::path& file) {
    std::ifstream in;
    std::string problem;
    ScriptRunner::OpenScript(file, in, problem);
    return problem;
}

// The callbacks hold o by reference, so it must stay alive and in place for as long as line may
// parse. defaults goes only into the help texts and is not kept, so it may be a temporary, and an
// option not given leaves its field as it was.
void AddSharedOptions(CommandLine& line, SharedOptions& o, const SharedDefaults& defaults) {
    line.Value("--seed", "N", "random seed, 0 to 2^64-1 (default: " + defaults.seed + ")",
               [&o](const std::string& v) -> std::string {
                   uint64_t seed = 0;
                   if (!ParseSeed(v, seed)) {
                       return "needs a whole number from 0 to 18446744073709551615, not " +
                              Quoted(v);
                   }
                   o.seed = seed;
                   return "";
               });
    line.Value("--language", "NAME",
               "English, Chinese, ChineseSimplified, ChineseTraditional, Other (default: " +
                   defaults.language + ")",
               [&o](const std::string& v) -> std::string {
                   // The parsed language serves only as a test; the name itself is what is stored.
                   host::SystemLanguage language{};
                   if (!ParseLanguage(v, language)) {
                       return "unknown language " + Quoted(v) + " (" + LanguageNames() + ")";
                   }
                   o.language = v;
                   return "";
               });
    line.Value("--data", "DIR", "the folder of the saves (default: " + defaults.data + ")",
               [&o](const std::string& v) {
                   // Stored before the check, so a refused folder stays in o: go by Parse's
                   // outcome, not by the field being set.
                   o.dataFolder = v;
                   return CheckDataFolder(v);
               });
    line.Value("--assets", "DIR", "the game's assets (default: " + defaults.assets + ")",
               [&o](const std::string& v) {
                   o.assetsFolder = v;
                   return CheckAssetsFolder(v);
               });
    line.Value("--start", "MODE", StartModeNames() + ": go on with its game or start one",
               [&o](const std::string& v) -> std::string {
                   // Only the name is checked here; DesktopLoop starts the mode after the game's
                   // first frame.
                   if (!IsStartModeName(v)) {
                       return "unknown mode " + Quoted(v) + " (" + StartModeNames() + ")";
                   }
                   o.start = v;
                   return "";
               });
    line.Value("--script", "FILE", "an input script to play (docs/headless-script.md)",
               [&o](const std::string& v) {
                   o.script = v;
                   return CheckScript(v);
               });
    line.Value("--screenshot", "FILE",
               "write a PNG of the last frame shown (at --quit-after-frames, a script's end)",
               [&o](const std::string& v) {
                   o.screenshot = v;
                   return CheckOutputFile(v);
               });
    line.Value("--screenshot-frames", "N", "... of frame N instead",
               [&o](const std::string& v) { return FrameNumber(v, o.screenshotFrames); });
    line.Value("--screenshot-seconds", "S", "... of the first frame at S seconds instead",
               [&o](const std::string& v) -> std::string {
                   float s = 0;
                   // ParseFloat has already refused NaN and infinity, so these two comparisons
                   // settle the range.
                   if (!ParseFloat(v, s) || s < 0 || s > kMaxSeconds) {
                       return "needs a number of seconds from 0 to 86400, not " + Quoted(v);
                   }
                   o.screenshotSeconds = s;
                   return "";
               });
    line.Value("--quit-after-frames", "N", "quit (pause, then quit) after N frames",
               [&o](const std::string& v) { return FrameNumber(v, o.quitAfterFrames); });
    line.Value("--ad-settings", "FILE",
               "a JSON object over the sample ads' settings (docs/ads-sdk.md)",
               [&o](const std::string& v) {
                   o.adSettingsFile = v;
                   return ReadAdSettings(v, o.adSettings);
               });
    line.Value("--window", "WxH", "the window's size (default: " + defaults.window + ")",
               [&o](const std::string& v) -> std::string {
                   // Width and height are written together or not at all, so a refused size
                   // changes neither.
                   if (!ParseScreenSize(v, o.windowWidth, o.windowHeight)) {
                       return "needs WIDTHxHEIGHT, each from 1 to " +
                              std::to_string(kMaxScreenSide) + ", not " + Quoted(v);
                   }
                   return "";
               });
    line.Flag("--debug-log",
              "errors on screen (F1 hides them) and in DATA/log/, frame rate, memory",
              [&o] { o.debugLog = true; });
}

}  // namespace cli
