// Reading an input script line by line and running its settings, inputs and dumps.
#include "apps/script/ScriptRunner.h"

#include "apps/cli/Values.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "frame/DebugLog.h"
#include "frame/Main.h"
#include "frame/ResourceManager.h"
#include "host/scene/SceneDump.h"
#include "host/scene/Template.h"
#include "sdk/SampleAdSettings.h"
#include "ui/UIManager.h"

// Plays a script against the game. OpenScript checks the file, Run reads it line by line, and
// Execute picks the command from the first word. Settings gather in settings_ until a command
// needs the game; EnsureStarted then builds the platform, the host and the scene from them, once.
// Frames go through PlayFrame, which runs the hooks around the host's frame, or hands the input to
// runFrame_ when the runner drives a host it was given. Once stopped_ is set, no more lines are
// read and no more frames played.
bool ScriptRunner::OpenScript(const std::filesystem::path& path, std::ifstream& in,
                              std::string& error) {
    std::error_code ec;
    // The error_code form does not throw for a missing path, which then fails to open below. A
    // folder must be caught here, since on Linux opening one as a stream can succeed.
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + " is a folder, not a script";
        return false;
    }
    in.open(path);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::string first;
    std::getline(in, first);
    // The space is part of the test: `recording 1` matches, `recordings` does not.
    const bool recording = first.rfind("recording ", 0) == 0;
    // A file without a line break leaves the end-of-file state set after getline; it is cleared so
    // that Run starts with a good stream at the top.
    in.clear();
    in.seekg(0);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const std::uintmax_t limit = recording ? kMaxRecordingBytes : kMaxScriptBytes;
    // With no size to be had the test is passed over; Run counts the bytes it reads in any case.
    if (!ec && size > limit) {
        error = path.string() + " is " + std::to_string(size) + " bytes; a " +
                (recording ? "recording" : "script") + " may have " + std::to_string(limit);
        in.close();
        return false;
    }
    return true;
}

namespace {

// The words between white space, as a stream's >> reads them, without making a stream for
// each line (it costs more than the rest of a drag frame's line).
std::vector<std::string> SplitWords(const std::string& line) {
    constexpr const char* kSpace = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (std::size_t at = line.find_first_not_of(kSpace); at != std::string::npos;) {
        const std::size_t end = line.find_first_of(kSpace, at);
        words.push_back(line.substr(at, end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return words;
}

// Everything after the first `skip` words, trimmed: node paths may hold spaces.
std::string RestAfter(const std::string& line, std::size_t skip) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < skip; ++i) {
        // With fewer than `skip` words a search returns npos, a search from npos finds nothing,
        // and the result is empty. `dump scene out/my file.json` with skip 2 gives `out/my
        // file.json`.
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    // The carriage return goes too, for scripts with CRLF line ends.
    const auto end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // A failure here is not reported by itself: the file then cannot be opened and the test below
    // says so.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// What the headless platform heard, one entry per sound, times in seconds.
host::Json AudioDump(const platform::HeadlessPlatform& platform) {
    host::Json list = host::Json::MakeArray();
    for (const auto& r : platform.AudioRecords()) {
        host::Json e = host::Json::MakeObject();
        e.Set("clip", r.clip);
        e.Set("volume", r.volume);
        e.Set("loop", r.loop);
        e.Set("start", std::round(r.start * 1000) / 1000);
        // A negative stop stands for none, so the key is left out.
        if (r.stop >= 0) e.Set("stop", std::round(r.stop * 1000) / 1000);
        list.Push(std::move(e));
    }
    return list;
}

host::Json Vector4(const std::array<float, 4>& v) {
    host::Json out = host::Json::MakeArray();
    // Rounded to six decimals in double, so that a float 0.1, really about 0.100000001, is written
    // as 0.1.
    for (float x : v) out.Push(std::round(static_cast<double>(x) * 1e6) / 1e6);
    return out;
}

host::Json GlitchDump(const platform::HeadlessPlatform& platform) {
    host::Json list = host::Json::MakeArray();
    for (const auto& r : platform.GlitchRecords()) {
        host::Json e = host::Json::MakeObject();
        e.Set("frame", static_cast<int64_t>(r.frame));
        e.Set("time", std::round(r.time * 1000) / 1000);
        e.Set("scanLineJitter", Vector4(r.pass.scanLineJitter));
        e.Set("colorDrift", Vector4(r.pass.colorDrift));
        list.Push(std::move(e));
    }
    return list;
}

}  // namespace

ScriptRunner::ScriptRunner(Settings settings, std::ostream& log)
    : settings_(std::move(settings)), log_(log) {}

// For a host that belongs to someone else: it is borrowed, so it must outlive the runner's use of
// it, and runFrame runs its frames, returning false to stop the script. frameTime still sets the
// step of scripted frames.
ScriptRunner::ScriptRunner(host::Host& host, std::function<bool(const host::FrameInput&)> runFrame,
                           float frameTime)
    : log_(std::cout), external_(&host), runFrame_(std::move(runFrame)) {
    settings_.frameTime = frameTime;
}

ScriptRunner::~ScriptRunner() {
    // The host was made over the platform, so it goes first.
    host_.reset();
    platform_.reset();
}

bool ScriptRunner::Run(std::istream& script, std::string& error) {
    std::string line;
    std::uintmax_t bytes = 0;
    int number = 1;
    for (; !stopped_ && std::getline(script, line); ++number) {
        // One more for the line break that getline takes off.
        bytes += line.size() + 1;
        // Chosen anew for each line, as the `recording` line changes which limit holds.
        const std::uintmax_t limit = recording_ ? kMaxRecordingBytes : kMaxScriptBytes;
        if (bytes > limit) {
            error = "script line " + std::to_string(number) + ": the " +
                    (recording_ ? "recording" : "script") + " passes " + std::to_string(limit) +
                    " bytes";
            return false;
        }
        // A recording's last line without its end of line was cut while it was written.
        if (recording_ && script.eof() && !line.empty()) {
            error = "script line " + std::to_string(number) + ": the line is cut short";
            return false;
        }
        // A comment runs from # to the end of the line; a line with nothing else is passed over,
        // though still counted.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        if (!Execute(words, line, error)) {
            error = "script line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    if (script.bad()) {
        error = "the script cannot be read";
        return false;
    }
    // A script the game stopped early may not have reached its `end` line, so that is not asked
    // for. `number` is by now one past the last line: 11 after ten lines.
    if (std::string problem = stopped_ ? "" : CheckEnd(); !problem.empty()) {
        error = "script line " + std::to_string(number) + ": " + problem;
        return false;
    }
    return true;
}

// Builds everything on the first call and returns at once later, so a command that needs the game
// can simply call it. The seed, the language and the data folder are read here and not again,
// which is why SetSetting refuses to change them afterwards.
void ScriptRunner::EnsureStarted() {
    if (Started()) return;
    platform::HeadlessPlatform::Settings p;
    p.language = settings_.language;
    p.dataFolder = settings_.dataFolder;
    p.saveMarkers = settings_.saveMarkers;
    p.drawsPictures = settings_.drawsPictures;
    // A recording says at which frame each link's outcome came.
    p.answersUrlsLater = recording_;
    platform_ = std::make_unique<platform::HeadlessPlatform>(p);
    host::HostOptions options;
    options.seed = settings_.seed;
    options.assetsFolder = settings_.assetsFolder;
    options.screenWidth = settings_.screenWidth;
    options.screenHeight = settings_.screenHeight;
    options.logListener = [this](const host::LogEntry& e) {
        // host_ is still null while the Host is being constructed, so what it logs then is given
        // frame 0.
        log_ << (host_ ? host_->GetClock().FrameCount() : 0) << ' ' << host::FormatLogEntry(e)
             << '\n';
    };
    host_ = std::make_unique<host::Host>(*platform_, options);
    // Preferences, fallback folders and ad settings go in before the scene is built, so that
    // whatever building it reads is already the script's.
    if (settings_.prefs) host_->Prefs().Replace(*settings_.prefs);
    for (const auto& folder : settings_.extraAssets) host_->Resources().AddFallbackFolder(folder);
    for (const auto& [key, value] : settings_.adSettings) sdk::OverrideSampleAdSetting(key, value);
    BuildGameScene(*host_);
    if (settings_.debugLog) StartDebugLog();
}

// Sets the script's own time step; recorded frames bypass this. `input` is a copy, so the caller's
// is untouched.
void ScriptRunner::RunFrame(host::FrameInput input) {
    input.deltaTime = settings_.frameTime;
    PlayFrame(input);
}

void ScriptRunner::PlayFrame(const host::FrameInput& input) {
    if (stopped_) return;
    EnsureStarted();
    // The borrowed host's owner runs the frame; the hooks, the start mode and the frame limit
    // below do not apply.
    if (runFrame_) {
        stopped_ = !runFrame_(input);
        return;
    }
    if (beforeFrame) beforeFrame(input);
    const host::DrawList& list = host_->Frame(input);
    // Before anything changes the scene that the list points into.
    if (afterFrame) afterFrame(*host_, list);
    platform_->RecordFrame(list, host_->GetClock().FrameCount(), host_->GetClock().Time());
    // The start mode and the mode selection wait until one frame has run. A refusal is logged and
    // the run goes on.
    if (host_->GetClock().FrameCount() == 1) {
        std::string error;
        if (!settings_.start.empty() && !StartGameInMode(settings_.start, error)) {
            log_ << "start: " << error << '\n';
        }
        if (settings_.modes && !ShowModeSelection(error)) log_ << "modes: " << error << '\n';
    }
    // A negative limit means none. With 300, the 300th frame is followed by one closing frame,
    // which gets beforeFrame but not afterFrame.
    if (settings_.quitAfterFrames >= 0 &&
        host_->GetClock().FrameCount() >= settings_.quitAfterFrames) {
        // As the desktop ends: the game is paused (it saves), then quits.
        host::FrameInput closing;
        closing.deltaTime = settings_.frameTime;
        closing.appEvents = {host::AppEvent::Pause, host::AppEvent::Quit};
        if (beforeFrame) beforeFrame(closing);
        host_->Frame(closing);
        stopped_ = true;
    }
}

bool ScriptRunner::SetSetting(const std::vector<std::string>& words, std::string& error) {
    if (Started()) {
        error = "'" + words[0] + "' must come before the game starts" +
                (external_ ? " (give it on the command line)" : "");
        return false;
    }
    if (words.size() != 2) {
        error = "'" + words[0] + "' takes one value";
        return false;
    }
    const std::string& value = words[1];
    if (words[0] == "seed") {
        if (!cli::ParseSeed(value, settings_.seed)) {
            error = "seed must be a whole number from 0 to 18446744073709551615";
            return false;
        }
    } else if (words[0] == "language") {
        if (!cli::ParseLanguage(value, settings_.language)) {
            error = "unknown language '" + value + "' (" + cli::LanguageNames() + ")";
            return false;
        }
    } else {
        // Execute sends seed, language and data here, so this is `data`.
        settings_.dataFolder = value;
    }
    return true;
}

bool ScriptRunner::Dump(const std::vector<std::string>& words, const std::string& rest,
                        std::string& error) {
    const std::string what = words.size() >= 2 ? words[1] : "";
    if (words.size() < 3 ||
        (what != "scene" && what != "prefs" && what != "audio" && what != "glitch")) {
        error = "'dump' takes 'scene', 'prefs', 'audio' or 'glitch' and a file";
        return false;
    }
    EnsureStarted();
    host::Json json;
    // Scene and preferences can be had from a borrowed host too; the sound and glitch records are
    // kept by the headless platform, hence the test between the two pairs.
    if (words[1] == "scene") {
        json = host::DumpScene(TheHost());
    } else if (words[1] == "prefs") {
        json = TheHost().Prefs().ToJson();
    } else if (!platform_) {
        error = "'dump " + what + "' needs the headless runner";
        return false;
    } else if (what == "audio") {
        json = AudioDump(*platform_);
    } else {
        json = GlitchDump(*platform_);
    }
    // Here `rest` starts after the second word, so it is the file path, spaces and all.
    return WriteFile(rest, json.Dump(2) + "\n", error);
}

// Runs one command. A false return carries a message without the line number, which Run puts in
// front. Commands that need the game start it themselves; settings such as `frametime` do not.
bool ScriptRunner::Execute(const std::vector<std::string>& words, const std::string& line,
                           std::string& error) {
    const std::string& verb = words[0];
    const std::string rest = RestAfter(line, 1);
    if (verb == "seed" || verb == "language" || verb == "data") return SetSetting(words, error);
    if (IsRecordingLine(verb)) return RecordingLine(words, rest, error);
    if (verb == "frametime") {
        float t = 0;
        if (words.size() != 2 || !cli::ParseFloat(words[1], t) || t <= 0) {
            error = "frametime takes a positive number of seconds";
            return false;
        }
        // Taken mid-game too: it holds from the next scripted frame on.
        settings_.frameTime = t;
        return true;
    }
    if (verb == "window") {
        if (external_) {
            error = "'window' needs the headless runner (the desktop's window has its own size)";
            return false;
        }
        long long w = 0, h = 0;
        if (words.size() != 3 || !cli::ParseCount(words[1], w) || !cli::ParseCount(words[2], h) ||
            w < 1 || h < 1 || w > cli::kMaxScreenSide || h > cli::kMaxScreenSide) {
            error = "window takes a width and a height in pixels, from 1 to " +
                    std::to_string(cli::kMaxScreenSide);
            return false;
        }
        settings_.screenWidth = static_cast<int>(w);
        settings_.screenHeight = static_cast<int>(h);
        // Before the start, storing the size is enough: EnsureStarted passes it to the host.
        if (Started()) TheHost().SetScreenSize(settings_.screenWidth, settings_.screenHeight);
        return true;
    }
    if (verb == "frames" || verb == "seconds") {
        long long frames = 0;
        float seconds = 0;
        if (verb == "frames" &&
            (words.size() != 2 || !cli::ParseCount(words[1], frames) || frames > cli::kMaxFrames)) {
            error = "frames takes a whole number from 0 to " + std::to_string(cli::kMaxFrames);
            return false;
        }
        if (verb == "seconds") {
            if (words.size() != 2 || !cli::ParseFloat(words[1], seconds) || seconds < 0 ||
                seconds > cli::kMaxSeconds) {
                error = "seconds takes a number of seconds from 0 to " +
                        std::to_string(static_cast<long long>(cli::kMaxSeconds)) + " (a day)";
                return false;
            }
            // Rounds up to whole frames: 0.5 s at 0.2 s a frame is 2.5, so 3. The small allowance
            // takes off float error, so that a quotient of 60.000004 gives 60 and not 61; 0
            // seconds gives 0 frames.
            const double count = std::ceil(seconds / settings_.frameTime - 1e-4);
            // A tiny frame time can make the count huge, so it is compared as a double before the
            // cast.
            if (count > static_cast<double>(cli::kMaxFrames)) {
                error = "seconds " + words[1] + " at this frame time are more than " +
                        std::to_string(cli::kMaxFrames) + " frames";
                return false;
            }
            frames = static_cast<long long>(count);
        }
        // A game that quits in the middle ends the loop, and that is not an error.
        for (long long i = 0; i < frames && !stopped_; ++i) RunFrame({});
        return true;
    }
    if (IsInputLine(verb)) return InputLine(words, rest, error);
    if (verb == "show" || verb == "close") {
        // Screens by registry name, as the game's flows show and close them.
        if (words.size() < 2) {
            error = "'" + verb + "' takes a screen name";
            return false;
        }
        EnsureStarted();
        if (verb == "show") {
            host::Payload paras;
            for (std::size_t i = 2; i < words.size(); ++i) {
                // Whole numbers go as numbers (a colour, a score), other words as text.
                long long n = 0;
                // 2147483647 still goes as an int; 2147483648 does not fit and goes as text.
                if (cli::ParseCount(words[i], n) && n <= 0x7FFFFFFF) {
                    paras.emplace_back(static_cast<int>(n));
                } else {
                    paras.emplace_back(words[i]);
                }
            }
            UIManager::Instance().ShowGameUI(words[1], paras);
        } else {
            UIManager::Instance().CloseGameUI(words[1], {});
        }
        return true;
    }
    if (verb == "spawn") {
        // A template copied under a node, as effects and screens are (tools and tests).
        EnsureStarted();
        // Left empty for a wrong number of words, so that the lookup is skipped and one message
        // serves both mistakes.
        const std::string parentPath = words.size() == 3 ? words[2] : "";
        host::Node* parent = parentPath.empty() ? nullptr : TheHost().GetScene().Find(parentPath);
        if (words.size() != 3 || !parent) {
            error = "'spawn' takes a template name and the path of an existing node";
            return false;
        }
        auto asset = ResourceManager::Instance()->LoadUI(words[1]);
        host::Host& h = TheHost();
        if (!asset ||
            !host::InstantiateTemplate(*asset->Shape(), "Prefabs/UI/" + words[1] + ".json", *parent,
                                       h.Components(), h.GetLog())) {
            error = "cannot make the template " + words[1];
            return false;
        }
        return true;
    }
    if (verb == "adsetting") return AdSetting(words, error);
    if (verb == "ad") return AnswerAd(words, error);
    if (verb == "dump") {
        const std::string file = RestAfter(line, 2);
        return Dump(words, file, error);
    }
    error = "unknown command '" + verb + "'";
    return false;
}
