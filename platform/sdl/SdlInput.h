// SdlInput: SDL's events gathered into the host's frame input: the mouse as the one finger,
// touch-screen fingers, Escape or the Android back key as the back key, F1 for the diagnostics
// overlay, focus and minimising as pause and resume, closing the window as pause then quit.
#pragma once

#include <SDL.h>

#include "host/core/Input.h"

namespace platform {

class SdlInput {
  public:
    // The window's pixels per point (high-DPI screens) and its size in pixels, for the
    // positions of mouse and touch events.
    void SetWindowScale(float pixelsPerPoint, int pixelWidth, int pixelHeight);
    // Reads every event SDL has queued.
    void Poll();
    void Take(const SDL_Event& event);

    // The input gathered since the last call.
    host::FrameInput TakeFrame();
    bool Closed() const { return closed_; }
    // F12 was released since the last call.
    bool TakeScreenshotKey();

  private:
    void Pause(bool pause);
    void Pointer(host::PointerEvent::Kind kind, int id, float x, float y);

    host::FrameInput frame_;
    bool paused_ = false;
    bool closed_ = false;
    bool screenshotKey_ = false;
    float pixelsPerPoint_ = 1;
    int pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace platform
