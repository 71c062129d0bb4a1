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
// docs/headless-script.md. Settings (seed, language, data folder) must come before the first
// command that runs a frame; the game starts at that command.
class ScriptRunner {
  public:
    struct Settings {
        uint64_t seed = 1;
        host::SystemLanguage language = host::SystemLanguage::English;
        std::filesystem::path dataFolder;
        std::filesystem::path assetsFolder;
        float frameTime = 1.0f / 60.0f;
        std::string start;  // a mode to start a fresh game in after the first frame
        std::vector<std::filesystem::path> extraAssets;  // searched after the assets folder
        // The simulated ad SDK's settings over its file's, as KEY and VALUE text, applied when
        // the game starts.
        std::vector<std::pair<std::string, std::string>> adSettings;
        bool debugLog = false;  // the diagnostics overlay and log file, as the desktop's option
        // The screen in pixels: a phone's, a landscape window's (the canvas fits inside it).
        int screenWidth = 576;
        int screenHeight = 1024;
    };

    // The largest screen side a script or option may ask for, in pixels.
    static constexpr long long kMaxScreenSide = 8192;
    // "WxH" as the --window option writes it, each side from 1 to kMaxScreenSide.
    static bool ParseScreenSize(const std::string& text, int& width, int& height);

    // Told after every frame the runner's own game runs, with what it drew (screenshots).
    std::function<void(host::Host&, const host::DrawList&)> afterFrame;

    // Plays on a headless game of its own, started at the first command that runs a frame.
    explicit ScriptRunner(Settings settings, std::ostream& log);
    // Plays on a game that is already running elsewhere (the desktop window): each frame of the
    // script goes through `runFrame`, and settings lines are refused.
    ScriptRunner(host::Host& host, std::function<void(const host::FrameInput&)> runFrame,
                 float frameTime);
    ~ScriptRunner();

    // Runs every line; stops at the first bad one. Answers whether all went well; `error` says
    // what went wrong and where.
    bool Run(std::istream& script, std::string& error);

    // What one script may ask for: a run of frames (46 hours of game at 60 a second), a wait of
    // game time (a day) and its own size, so that no input keeps the runner going for good.
    static constexpr long long kMaxFrames = 10'000'000;
    static constexpr float kMaxSeconds = 86'400;
    static constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

    // Opens a script file for Run; false with `error` for a folder, a file that cannot be read
    // and one larger than kMaxScriptBytes.
    static bool OpenScript(const std::filesystem::path& path, std::ifstream& in,
                           std::string& error);
    // Numbers as scripts and command lines write them, whole: a count from 0 to the largest
    // long long (a larger one is refused, not cut), or finite.
    static bool ParseCount(const std::string& s, long long& out);
    static bool ParseFloat(const std::string& s, float& out);

  private:
    bool Execute(const std::vector<std::string>& words, const std::string& rest,
                 std::string& error);
    bool SetSetting(const std::vector<std::string>& words, std::string& error);
    void EnsureStarted();
    void RunFrame(host::FrameInput input);
    bool ResolvePoint(const std::vector<std::string>& words, const std::string& rest,
                      host::Vec2& screen, std::string& error);
    bool Pointer(host::PointerEvent::Kind kind, const std::vector<std::string>& words,
                 const std::string& rest, std::string& error);
    bool Dump(const std::vector<std::string>& words, const std::string& rest, std::string& error);
    // "adsetting KEY VALUE" and "ad reward|skip|close" (ScriptAds.cpp).
    bool AdSetting(const std::vector<std::string>& words, std::string& error);
    bool AnswerAd(const std::vector<std::string>& words, std::string& error);

    Settings settings_;
    std::ostream& log_;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<host::Host> host_;
    host::Host* external_ = nullptr;
    std::function<void(const host::FrameInput&)> runFrame_;

    host::Host& TheHost() { return external_ ? *external_ : *host_; }
    bool Started() const { return external_ || host_; }
};
