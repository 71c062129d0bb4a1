// Turning SDL's events into the host's pointer, key and app events.
#include "platform/sdl/SdlInput.h"

#include <utility>

namespace platform {

namespace {

// The keys of keyboard play, as the host numbers them; 0 for keys the game does not use. The
// arrows and Tab repeat while held.
struct PlayKey {
    int code = 0;
    bool repeats = false;
};

PlayKey PlayKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_TAB:
            return {host::kKeyTab, true};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {host::kKeyEnter, false};
        case SDLK_SPACE:
            return {host::kKeySpace, false};
        case SDLK_LEFT:
            return {host::kKeyLeft, true};
        case SDLK_RIGHT:
            return {host::kKeyRight, true};
        case SDLK_UP:
            return {host::kKeyUp, true};
        case SDLK_DOWN:
            return {host::kKeyDown, true};
        case SDLK_1:
        case SDLK_KP_1:
            return {host::kKeyDigit1, false};
        case SDLK_2:
        case SDLK_KP_2:
            // The digits 2 and 3 are reached by counting up from kKeyDigit1, so the host's codes
            // for them must follow it directly.
            return {host::kKeyDigit1 + 1, false};
        case SDLK_3:
        case SDLK_KP_3:
            return {host::kKeyDigit1 + 2, false};
        case SDLK_r:
            return {host::kKeyR, false};
        case SDLK_u:
            return {host::kKeyU, false};
        default:
            return {};
    }
}

}  // namespace

// Applies to events taken from now on; positions already gathered keep the old scale. The pixel
// size starts at zero, so until this is called every touch lands at 0, 0.
void SdlInput::SetWindowScale(float pixelsPerPoint, int pixelWidth, int pixelHeight) {
    pixelsPerPoint_ = pixelsPerPoint;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

void SdlInput::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
}

host::FrameInput SdlInput::TakeFrame() {
    host::FrameInput out = std::move(frame_);
    // A moved-from frame has no promised contents, so it is reset explicitly. The paused and
    // closed states live outside it and carry over to later frames.
    frame_ = {};
    return out;
}

bool SdlInput::TakeScreenshotKey() {
    return std::exchange(screenshotKey_, false);
}

void SdlInput::Pause(bool pause) {
    // Only a change is passed on. Minimising a window can bring both a lost focus and a minimised
    // event, and the game still gets one Pause.
    if (paused_ == pause) return;
    paused_ = pause;
    frame_.appEvents.push_back(pause ? host::AppEvent::Pause : host::AppEvent::Resume);
}

void SdlInput::Pointer(host::PointerEvent::Kind kind, int id, float x, float y) {
    frame_.pointers.push_back({kind, id, {x, y}});
}

void SdlInput::Take(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Pause(true);  // as a phone does before it ends the app: the game saves
            // Follows the Pause in the same list, so the game meets them in that order. If it was
            // already paused, the call above added nothing and only Quit is appended.
            frame_.appEvents.push_back(host::AppEvent::Quit);
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                Pause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                Pause(false);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id. They are skipped because the
            // finger events below already carry them, and one touch would otherwise count as two
            // pointers.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                // Mouse positions come in window points: (100, 50) at 2 pixels per point becomes
                // (200, 100).
                Pointer(e.type == SDL_MOUSEBUTTONDOWN ? host::PointerEvent::Kind::Down
                                                      : host::PointerEvent::Kind::Up,
                        0, e.button.x * pixelsPerPoint_, e.button.y * pixelsPerPoint_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                // Moves are passed on whether or not a button is held.
                Pointer(host::PointerEvent::Kind::Move, 0, e.motion.x * pixelsPerPoint_,
                        e.motion.y * pixelsPerPoint_);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const auto kind = e.type == SDL_FINGERDOWN ? host::PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? host::PointerEvent::Kind::Up
                                                       : host::PointerEvent::Kind::Move;
            // Pointer 0 is the mouse, so fingers start at 1; the mask keeps SDL's 64-bit id within
            // an int, giving 1 to 65536. Finger positions are fractions of the window, so 0.5
            // across 1080 pixels is 540.
            Pointer(kind, 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF),
                    e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                // A held key sends one press and one release, as its repeats are dropped.
                if (!e.key.repeat) frame_.keys.push_back({host::kKeyBack, e.type == SDL_KEYDOWN});
            } else if (e.key.keysym.sym == SDLK_F1) {
                if (!e.key.repeat)
                    frame_.keys.push_back({host::kKeyDebugOverlay, e.type == SDL_KEYDOWN});
            } else if (e.key.keysym.sym == SDLK_F12 && e.type == SDL_KEYUP) {
                // The press of F12 goes on to PlayKeyOf, which has no code for it, so it is
                // ignored. Acting on the release means that holding the key asks for one
                // screenshot.
                screenshotKey_ = true;
            } else if (const PlayKey key = PlayKeyOf(e.key.keysym.sym);
                       key.code != 0 && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
                // Repeats reach the host as further presses with no release between them, and only
                // for keys marked as repeating.
                if (!e.key.repeat || key.repeats) {
                    frame_.keys.push_back({key.code, e.type == SDL_KEYDOWN});
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace platform
