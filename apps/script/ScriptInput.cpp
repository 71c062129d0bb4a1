// The runner's input lines: pointers at node paths or canvas points, keys, app events.
#include <optional>

#include "apps/cli/Values.h"
#include "apps/script/ScriptKeys.h"
#include "apps/script/ScriptRunner.h"

// Turns a script's input lines into frames the game plays. Execute asks IsInputLine first, then
// InputLine builds a FrameInput and runs it at the script's frame time; pointer lines first go
// through ResolvePoint to become screen pixels. The verbs are listed both here and in InputLine,
// and the two must agree: a verb missing there would fail with no message.
bool ScriptRunner::IsInputLine(const std::string& verb) {
    for (const char* input :
         {"down", "move", "up", "cancel", "tap", "back", "key", "pause", "resume", "quit"}) {
        if (verb == input) return true;
    }
    return false;
}

bool ScriptRunner::InputLine(const std::vector<std::string>& words, const std::string& rest,
                             std::string& error) {
    const std::string& verb = words[0];
    if (verb == "down") return Pointer(host::PointerEvent::Kind::Down, words, rest, error);
    if (verb == "move") return Pointer(host::PointerEvent::Kind::Move, words, rest, error);
    if (verb == "up") return Pointer(host::PointerEvent::Kind::Up, words, rest, error);
    if (verb == "cancel") return Pointer(host::PointerEvent::Kind::Cancel, words, rest, error);
    if (verb == "tap") {
        // Two frames, press then release. The point is worked out again for the release, so a node
        // that the press moved is let go at its new centre.
        return Pointer(host::PointerEvent::Kind::Down, words, rest, error) &&
               Pointer(host::PointerEvent::Kind::Up, words, rest, error);
    }
    if (verb == "back") {
        host::FrameInput in;
        // Press and release arrive in the same frame.
        in.keys = {{host::kKeyBack, true}, {host::kKeyBack, false}};
        RunFrame(in);
        return true;
    }
    if (verb == "key") {
        const std::optional<int> code =
            words.size() == 2 ? script::KeyCodeNamed(words[1]) : std::nullopt;
        if (!code) {
            error = "'key' takes one key name: " + script::KeyNameList();
            return false;
        }
        host::FrameInput in;
        in.keys = {{*code, true}, {*code, false}};
        RunFrame(in);
        return true;
    }
    if (verb == "pause" || verb == "resume" || verb == "quit") {
        host::FrameInput in;
        in.appEvents.push_back(verb == "pause"    ? host::AppEvent::Pause
                               : verb == "resume" ? host::AppEvent::Resume
                                                  : host::AppEvent::Quit);
        RunFrame(in);
        return true;
    }
    return false;
}

bool ScriptRunner::ResolvePoint(const std::vector<std::string>& words, const std::string& rest,
                                host::Vec2& screen, std::string& error) {
    // The scene to search and the canvas mapping belong to the host, so it must exist first.
    EnsureStarted();
    if (words.size() >= 2 && words[1].front() == '/') {
        // The whole rest of the line is the path, not words[1]: in `tap /Menu/Play Button` the
        // name goes on after the space.
        const host::Node* node = TheHost().GetScene().Find(rest);
        if (!node) {
            error = "no node at " + rest;
            return false;
        }
        screen = TheHost().CanvasToScreen(node->WorldRect().Center());
        return true;
    }
    host::Vec2 canvas;
    if (words.size() != 3 || !cli::ParseFloat(words[1], canvas.x) ||
        !cli::ParseFloat(words[2], canvas.y)) {
        error = "'" + words[0] + "' takes a node path or canvas coordinates X Y";
        return false;
    }
    screen = TheHost().CanvasToScreen(canvas);
    return true;
}

bool ScriptRunner::Pointer(host::PointerEvent::Kind kind, const std::vector<std::string>& words,
                           const std::string& rest, std::string& error) {
    host::Vec2 screen;
    if (!ResolvePoint(words, rest, screen, error)) return false;
    host::FrameInput in;
    // Pointer 0 for every line, so a down, its moves and its up are one finger's.
    in.pointers.push_back({kind, 0, screen});
    RunFrame(in);
    return true;
}
