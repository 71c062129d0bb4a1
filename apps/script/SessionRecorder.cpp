// Writing a session's start and frames as recording lines (SessionRecorder.h).
#include "apps/script/SessionRecorder.h"

#include "host/data/NumberText.h"

namespace {

// Shortest text that reads back to the same float.
std::string Exact(float v) {
    // Nine significant digits are enough to tell any two floats apart, and widening to double
    // loses nothing.
    return host::FormatGeneral(static_cast<double>(v), 9);
}

const char* PointerWord(host::PointerEvent::Kind kind) {
    switch (kind) {
        case host::PointerEvent::Kind::Down:
            return "down";
        case host::PointerEvent::Kind::Move:
            return "move";
        case host::PointerEvent::Kind::Up:
            return "up";
        case host::PointerEvent::Kind::Cancel:
            break;
    }
    return "cancel";
}

const char* AppWord(host::AppEvent e) {
    return e == host::AppEvent::Pause ? "pause" : e == host::AppEvent::Resume ? "resume" : "quit";
}

// A '#' would start a comment in a script; in JSON it can only stand inside a string, where
// its escape means the same.
std::string WithoutHashes(const std::string& json) {
    std::string out;
    for (char c : json) {
        if (c == '#') {
            out += "\\u0023";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void SessionRecorder::Line(const std::string& text) {
    sink_(text + "\n");
}

// Call it once, before the first Frame: the runner takes settings only until a frame has run, and
// it knows a recording by its first line.
void SessionRecorder::Begin(const Start& s) {
    Line("recording " + std::to_string(kVersion));
    Line("seed " + std::to_string(s.seed));
    Line(std::string("language ") + host::SystemLanguageName(s.language));
    if (!s.start.empty()) Line("start " + s.start);
    if (s.modes) Line("modes");
    for (const auto& [key, value] : s.adSettings) Line("adsetting " + key + " " + value);
    if (s.windowFonts) Line("fonts window");
    Line("prefs " + WithoutHashes(s.prefs.Dump(-1)));
    // Kept so that Frame writes another window line only when the size changes.
    width_ = s.screenWidth;
    height_ = s.screenHeight;
    Line("window " + std::to_string(width_) + " " + std::to_string(height_));
}

void SessionRecorder::Frame(const host::FrameInput& in, int screenWidth, int screenHeight) {
    if (ended_) return;
    // The new size goes before the frame line, so a replay has it in place when that frame runs. A
    // session begun at 576 by 1024 and turned gets "window 1024 576" here.
    if (screenWidth != width_ || screenHeight != height_) {
        width_ = screenWidth;
        height_ = screenHeight;
        Line("window " + std::to_string(width_) + " " + std::to_string(height_));
    }
    // A first frame with one press could read "frame 0.0166666675 0.0166666675 down 0 100 200".
    std::string line = "frame " + Exact(in.deltaTime) + " " + Exact(in.realDeltaTime);
    for (bool opened : links_) line += opened ? " link opened" : " link failed";
    // Cleared so that each outcome is told in one frame only.
    links_.clear();
    for (host::AppEvent e : in.appEvents) line += std::string(" ") + AppWord(e);
    for (const host::PointerEvent& p : in.pointers) {
        line += std::string(" ") + PointerWord(p.kind) + " " + std::to_string(p.pointerId) + " " +
                Exact(p.screen.x) + " " + Exact(p.screen.y);
    }
    for (const host::KeyEvent& k : in.keys) {
        line += (k.down ? " keydown " : " keyup ") + std::to_string(k.code);
    }
    Line(line);
    ++frames_;
}

void SessionRecorder::Between(const std::string& text) {
    // These lines are not counted as frames, so the number on the end line is unaffected.
    if (!ended_) Line(text);
}

void SessionRecorder::End() {
    // A second call writes nothing, and Frame and Between stay silent from here on, so the end
    // line remains the last.
    if (ended_) return;
    ended_ = true;
    sink_(EndLine());
}

std::string SessionRecorder::EndLine() const {
    return "end " + std::to_string(frames_) + "\n";
}
