// What the platform hands the host each frame: pointer, key and app events, the frame's times.
#pragma once

#include <vector>

#include "host/core/Vec2.h"

namespace host {

// Key codes the game asks about, numbered as browsers number their keys.
constexpr int kKeyBack = 27;           // the back key on phones, Escape on desktops
constexpr int kKeyDebugOverlay = 112;  // F1 on desktops: shows or hides the diagnostics overlay
// Keyboard play: moving the focus, pressing, choosing and placing pieces.
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyDigit1 = 49;  // 2 and 3 follow
constexpr int kKeyR = 82;
constexpr int kKeyU = 85;

struct PointerEvent {
    // Cancel: the system took the gesture (a browser's scroll, an incoming call); the press ends
    // without a click or a drop.
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vec2 screen;  // screen pixels, origin top-left, y down, as platforms report them
};

struct KeyEvent {
    int code = 0;
    bool down = false;  // false: released
};

enum class AppEvent { Pause, Resume, Quit };

// What the platform hands the host for one frame.
struct FrameInput {
    float deltaTime = 1.0f / 60.0f;  // game time this frame advances
    float realDeltaTime = -1;        // wall time since the last frame; negative: same as deltaTime
    std::vector<AppEvent> appEvents;
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
};

}  // namespace host
