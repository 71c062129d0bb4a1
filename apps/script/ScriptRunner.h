// ScriptRunner: plays an input script against the game on the headless platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/runtime/Host.h"
#include "platform/headless/HeadlessPlatform.h"

// Plays an input script against the game on the headless platform. The format is described in
// docs/headless-script.md. Settings (seed, language, data folder, a recording's start
// settings) must come before the first command that runs a frame; the game starts at that
// command. A recording (SessionRecorder) is such a script: its frames bring their own time steps.
class ScriptRunner {
  public:
    struct Settings {
        uint64_t seed = 1;
        host::SystemLanguage language = host::SystemLanguage::English;
        std::filesystem::path dataFolder;
        std::filesystem::path assetsFolder;
        float frameTime = 1.0f / 60.0f;
        std::string start;   // a mode to start a fresh game in after the first frame
        bool modes = false;  // the mode-selection panel opens after the first frame
        // The preference store's values from the start (a recording's `prefs`), over the
        // data folder's file.
        std::optional<host::Json> prefs;
        std::vector<std::filesystem::path> extraAssets;  // searched after the assets folder
        // The simulated ad SDK's settings over its file's, as KEY and VALUE text, applied when
        // the game starts.
        std::vector<std::pair<std::string, std::string>> adSettings;
        bool debugLog = false;  // the diagnostics overlay and log file, as the desktop's option
        // The screen in pixels: a phone's, a landscape window's (the canvas fits inside it).
        int screenWidth = 576;
        int screenHeight = 1024;
        // After this many frames the game is paused and quit, and the rest of the script is
        // not played (-1: the script decides).
        long long quitAfterFrames = -1;
        // Where the headless platform tells each finished save (HeadlessPlatform::Settings).
        std::filesystem::path saveMarkers;
        // The run reads its frames' pixels (a screenshot): pictures are drawn ahead as on a
        // screen (HeadlessPlatform::Settings).
        bool drawsPictures = false;
    };

    // Told after every frame the runner's own game runs, with what it drew (screenshots), and
    // before each, with its input: what the last frame drew is still good then.
    std::function<void(host::Host&, const host::DrawList&)> afterFrame;
    std::function<void(const host::FrameInput&)> beforeFrame;
    // Lays texts out with the window's fonts, for a recording made in the desktop window
    // (`fonts window`); unset, such a line only says that texts are estimated.
    std::function<void()> useWindowFonts;

    // Plays on a headless game of its own, started at the first command that runs a frame.
    explicit ScriptRunner(Settings settings, std::ostream& log);
    // Plays on a game that is already running elsewhere (the desktop window): each frame of the
    // script goes through `runFrame`, and settings lines are refused. `runFrame` answers false
    // once the game is over: the rest of the script is not played.
    ScriptRunner(host::Host& host, std::function<bool(const host::FrameInput&)> runFrame,
                 float frameTime);
    ~ScriptRunner();

    // Runs every line; stops at the first bad one, at the frame of quitAfterFrames, or where
    // the window's game is over. Answers whether all went well; `error` says
    // what went wrong and where.
    bool Run(std::istream& script, std::string& error);

    // A script's own size, so that no input keeps the runner reading for good. A recording (its
    // first line `recording N`) holds a line per frame: it may hold a day of play.
    static constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;
    static constexpr std::uintmax_t kMaxRecordingBytes = std::uintmax_t{1} << 30;

    // Opens a script file for Run; false with `error` for a folder, a file that cannot be read
    // and one larger than kMaxScriptBytes (kMaxRecordingBytes for a recording).
    static bool OpenScript(const std::filesystem::path& path, std::ifstream& in,
                           std::string& error);

  private:
    bool Execute(const std::vector<std::string>& words, const std::string& rest,
                 std::string& error);
    bool SetSetting(const std::vector<std::string>& words, std::string& error);
    void EnsureStarted();
    void RunFrame(host::FrameInput input);
    // A frame with its own time steps.
    void PlayFrame(const host::FrameInput& input);
    // Pointers, keys and app events, a frame each (ScriptInput.cpp).
    static bool IsInputLine(const std::string& verb);
    bool InputLine(const std::vector<std::string>& words, const std::string& rest,
                   std::string& error);
    bool ResolvePoint(const std::vector<std::string>& words, const std::string& rest,
                      host::Vec2& screen, std::string& error);
    bool Pointer(host::PointerEvent::Kind kind, const std::vector<std::string>& words,
                 const std::string& rest, std::string& error);
    bool Dump(const std::vector<std::string>& words, const std::string& rest, std::string& error);
    // "adsetting KEY VALUE" and "ad reward|skip|close" (ScriptAds.cpp).
    bool AdSetting(const std::vector<std::string>& words, std::string& error);
    bool AnswerAd(const std::vector<std::string>& words, std::string& error);
    // A recording's own lines (ScriptRecording.cpp): its version, start settings, frames and
    // end. False for a word that is none of them.
    bool IsRecordingLine(const std::string& verb) const;
    bool RecordingLine(const std::vector<std::string>& words, const std::string& rest,
                       std::string& error);
    bool RecordedFrame(const std::vector<std::string>& words, std::string& error);
    // `start MODE` and `modes`: settings before the game starts, calls once it has run a frame.
    bool StartLine(const std::vector<std::string>& words, std::string& error);
    // What is wrong at the end of the script (a recording without its `end`), or "".
    std::string CheckEnd() const;

    Settings settings_;
    std::ostream& log_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<host::Host> host_;
    host::Host* external_ = nullptr;
    std::function<bool(const host::FrameInput&)> runFrame_;
    bool stopped_ = false;    // the game is over: no more frames
    bool recording_ = false;  // the script is a recording (`recording N` came)
    bool ended_ = false;      // its `end` came
    long long recordedFrames_ = 0;

    host::Host& TheHost() { return external_ ? *external_ : *host_; }
    bool Started() const { return external_ || host_; }
};
