// DesktopWindow: the desktop's window and its SDL renderer.
#pragma once
// The desktop's window and its SDL renderer: opened on a real display only, closed with SDL.

#include <SDL.h>

#include <string>

struct DesktopWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;  // in points

    // Opens SDL and a window of `width` x `height` points (0: portrait 9:16, as large as the
    // display allows up to 576 x 1024). False with `error` when there is no display (SDL's
    // windowless fallback counts as none unless asked for by name) or no window.
    bool Open(int width, int height, std::string& error);
    void Close();
    // The drawing surface in pixels (larger than the window on high-DPI screens).
    void PixelSize(int& pw, int& ph) const;
};
