// SessionRecorder: writes a played session as a runner script that replays it.
#pragma once
// Writes a session as it is played (the desktop window, the web page) as a recording: a runner
// script (docs/headless-script.md) of the start settings and then one line per frame with its
// exact time steps and every event it carried. Only what the game was handed goes in: no paths,
// names, dates or wall-clock stamps.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Callback.h"
#include "host/core/Input.h"
#include "host/core/Platform.h"
#include "host/data/Json.h"

class SessionRecorder {
  public:
    // The recordings this build writes and reads; a larger number is from a newer version.
    static constexpr int kVersion = 1;

    struct Start {
        uint64_t seed = 1;
        host::SystemLanguage language = host::SystemLanguage::English;
        std::string start;                                            // --start's mode, or empty
        bool modes = false;                                           // --modes
        std::vector<std::pair<std::string, std::string>> adSettings;  // KEY, JSON value
        bool windowFonts = false;  // texts were laid out with the window's fonts
        host::Json prefs;          // the preference store as the game read it at start
        int screenWidth = 1, screenHeight = 1;
    };

    // Hears each line as it is written, end of line included. The desktop writes it to the
    // file and flushes it, so that a crash still leaves every frame before it.
    using Sink = host::Callback<const std::string&>;

    explicit SessionRecorder(Sink sink) : sink_(std::move(sink)) {}

    void Begin(const Start& start);
    // A link's outcome reached the game (FrameLinks): it goes into the next frame's line.
    void LinkSettled(bool opened) { links_.push_back(opened); }
    // One frame the game ran, on a screen of this size in pixels.
    void Frame(const host::FrameInput& input, int screenWidth, int screenHeight);
    // A driver that calls the game between frames (the monkey) says so, after the session's
    // first frame, just before the call: StartGameInMode(mode), ShowModeSelection(), and
    // UIManager's ShowGameUI(screen) with no parameters.
    void StartMode(const std::string& mode) { Between("start " + mode); }
    void ModeSelection() { Between("modes"); }
    void Show(const std::string& screen) { Between("show " + screen); }
    // The session is over: the `end` line that tells a whole recording from one cut short.
    void End();
    // The `end` line for the frames so far: a copy of a recording still going on (the web
    // page's download) ends with it.
    std::string EndLine() const;

  private:
    void Line(const std::string& text);
    void Between(const std::string& text);

    Sink sink_;
    long long frames_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<bool> links_;  // outcomes for the next frame
    bool ended_ = false;
};
