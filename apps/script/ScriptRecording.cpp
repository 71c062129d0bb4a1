// The script runner's recording lines: version, start settings (or calls mid-game), frames, end.
#include <climits>

#include "apps/cli/Values.h"
#include "apps/script/ScriptRunner.h"
#include "apps/script/SessionRecorder.h"
#include "frame/Main.h"

namespace {

// Replays a recorded session: each `frame` line carries its own time steps and events, is parsed
// whole, and then goes to PlayFrame. `recording` opens it and `end` closes it with the number of
// frames, so a file that lost frame lines is noticed. Settings lines fill settings_ until the game
// starts, while `start` and `modes` also work later, as calls into the running game. ReadInt and
// ReadEvent refuse a bad word, and the line then fails with a message.
bool ReadInt(const std::string& word, int& out) {
    long long n = 0;
    if (!cli::ParseCount(word, n) || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
}

// One event of a recorded frame at words[at], moving `at` past it.
bool ReadEvent(const std::vector<std::string>& words, std::size_t& at, host::FrameInput& in,
               std::vector<bool>& links, std::string& error) {
    // Steps over the verb, so `at` is its first argument and `left` counts the words from there.
    // In `frame 0.016 0.016 down 0 120 300` the event starts at 3, has 3 words left after its
    // verb, and ends with `at` at 7.
    const std::string& w = words[at++];
    const auto left = words.size() - at;
    if (w == "link") {
        if (left < 1 || (words[at] != "opened" && words[at] != "failed")) {
            error = "'link' in a frame takes 'opened' or 'failed'";
            return false;
        }
        // Kept out of the FrameInput: outcomes go to the platform before the frame runs.
        links.push_back(words[at++] == "opened");
        return true;
    }
    if (w == "pause" || w == "resume" || w == "quit") {
        in.appEvents.push_back(w == "pause"    ? host::AppEvent::Pause
                               : w == "resume" ? host::AppEvent::Resume
                                               : host::AppEvent::Quit);
        return true;
    }
    if (w == "down" || w == "move" || w == "up" || w == "cancel") {
        host::PointerEvent p;
        p.kind = w == "down"   ? host::PointerEvent::Kind::Down
                 : w == "move" ? host::PointerEvent::Kind::Move
                 : w == "up"   ? host::PointerEvent::Kind::Up
                               : host::PointerEvent::Kind::Cancel;
        // The count is tested first, as the reads after it index up to words[at + 2].
        if (left < 3 || !ReadInt(words[at], p.pointerId) ||
            !cli::ParseFloat(words[at + 1], p.screen.x) ||
            !cli::ParseFloat(words[at + 2], p.screen.y)) {
            error = "'" + w + "' in a frame takes a pointer id and screen pixels X Y";
            return false;
        }
        at += 3;
        in.pointers.push_back(p);
        return true;
    }
    if (w == "keydown" || w == "keyup") {
        host::KeyEvent k;
        k.down = w == "keydown";
        if (left < 1 || !ReadInt(words[at], k.code)) {
            error = "'" + w + "' in a frame takes a key code";
            return false;
        }
        ++at;
        in.keys.push_back(k);
        return true;
    }
    // An unknown event has no known number of arguments to skip, so the whole line fails.
    error = "unknown event '" + w + "' in a frame";
    return false;
}

}  // namespace

bool ScriptRunner::IsRecordingLine(const std::string& verb) const {
    return verb == "recording" || verb == "start" || verb == "modes" || verb == "fonts" ||
           verb == "prefs" || verb == "frame" || verb == "end";
}

bool ScriptRunner::RecordedFrame(const std::vector<std::string>& words, std::string& error) {
    if (ended_) {
        error = "a frame after the recording's end";
        return false;
    }
    host::FrameInput in;
    // The game's step may be 0 but not negative; the real one may be any number that parses.
    if (words.size() < 3 || !cli::ParseFloat(words[1], in.deltaTime) || in.deltaTime < 0 ||
        !cli::ParseFloat(words[2], in.realDeltaTime)) {
        error = "'frame' takes the game's time step, the real one, then the frame's events";
        return false;
    }
    std::vector<bool> links;
    // All events are read before anything is done, so a bad one neither starts the game nor plays
    // half a frame.
    for (std::size_t at = 3; at < words.size();) {
        if (!ReadEvent(words, at, in, links, error)) return false;
    }
    EnsureStarted();
    for (bool opened : links) {
        // Oldest link first, the order in which outcomes are recorded. A runner over a host it was
        // given has no platform_ and refuses them.
        if (!platform_ || !platform_->AnswerOldestUrl(opened, "no program opened it (recorded)")) {
            error = "a link's outcome, but no link is waiting for one";
            return false;
        }
    }
    ++recordedFrames_;
    // PlayFrame, not RunFrame, which would overwrite the recorded time step.
    PlayFrame(in);
    return true;
}

bool ScriptRunner::RecordingLine(const std::vector<std::string>& words, const std::string& rest,
                                 std::string& error) {
    const std::string& verb = words[0];
    if (verb == "frame") return RecordedFrame(words, error);
    if (verb == "end") {
        long long n = -1;
        if (!recording_ || ended_) {
            error = ended_ ? "a second 'end'" : "'end' without 'recording' first";
            return false;
        }
        // After 120 `frame` lines, `end 120` alone is accepted.
        if (words.size() != 2 || !cli::ParseCount(words[1], n) || n != recordedFrames_) {
            error = "'end' says " + (words.size() == 2 ? words[1] : std::string("nothing")) +
                    " frames, the recording held " + std::to_string(recordedFrames_);
            return false;
        }
        ended_ = true;
        return true;
    }
    if (verb == "recording") {
        int version = 0;
        if (words.size() != 2 || !ReadInt(words[1], version) || version < 1) {
            error = "'recording' takes the recording's version, a whole number from 1";
            return false;
        }
        if (version > SessionRecorder::kVersion) {
            error = "a recording from a newer version (" + words[1] + "; this one reads up to " +
                    std::to_string(SessionRecorder::kVersion) + ")";
            return false;
        }
        // From here Run applies the recording's size limit and checks for a cut last line;
        // EnsureStarted reads this once, to have links wait for their recorded outcomes.
        recording_ = true;
        return true;
    }
    // Ahead of the Started() test, as these two are also taken mid-game.
    if (verb == "start" || verb == "modes") return StartLine(words, error);
    // The rest are settings: they shape the game as it starts.
    if (Started()) {
        error = "'" + verb + "' must come before the game starts" +
                (external_ ? " (give it on the command line)" : "");
        return false;
    }
    if (verb == "fonts") {
        if (words.size() != 2 || words[1] != "window") {
            error = "'fonts' takes 'window'";
            return false;
        }
        if (useWindowFonts) {
            useWindowFonts();
        } else {
            log_ << "fonts: this runner estimates the texts' sizes\n";
        }
    } else {
        // What is left is `prefs`. It takes the raw rest of the line, since JSON may hold spaces,
        // and is applied when EnsureStarted builds the host.
        auto json = host::Json::Parse(rest);
        if (!json || !json->IsObject()) {
            error = "'prefs' takes the preference file's JSON object on one line";
            return false;
        }
        settings_.prefs = std::move(json);
    }
    return true;
}

bool ScriptRunner::StartLine(const std::vector<std::string>& words, std::string& error) {
    const bool start = words[0] == "start";
    if (start && (words.size() != 2 || !IsStartModeName(words[1]))) {
        error = "'start' takes a mode: " + StartModeNames();
        return false;
    }
    if (!start && words.size() != 1) {
        error = "'modes' takes no value";
        return false;
    }
    if (!Started()) {
        // Settings: after the first frame, as the command line's --start and --modes.
        if (start) {
            settings_.start = words[1];
        } else {
            settings_.modes = true;
        }
        return true;
    }
    // Later, at once, as a driver that calls the game between frames does (the monkey).
    if (TheHost().GetClock().FrameCount() == 0) {
        // Started but with no frame run yet, as after an early `dump`: too late for a setting, too
        // early for a call.
        error = "'" + words[0] + "' comes before the game starts or after its first frame" +
                (external_ ? " (give it on the command line)" : "");
        return false;
    }
    std::string problem;
    // A game that refuses is logged and the script goes on; the line itself was well formed.
    if (start ? !StartGameInMode(words[1], problem) : !ShowModeSelection(problem)) {
        log_ << words[0] << ": " << problem << '\n';
    }
    return true;
}

// An empty text means nothing is wrong. Run asks this at the end of the script, unless the game
// stopped it first.
std::string ScriptRunner::CheckEnd() const {
    return recording_ && !ended_ ? "the recording stops here without its 'end' line" : "";
}
