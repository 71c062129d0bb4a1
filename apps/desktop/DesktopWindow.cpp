// Opening SDL with a portrait window and its renderer, and closing them (DesktopWindow.h).
#include "apps/desktop/DesktopWindow.h"

#include <algorithm>
#include <cstdlib>

#include "apps/desktop/VideoDriver.h"

namespace {

// A portrait 9:16 window, 576 x 1024 when the display has room.
void PickWindowSize(int& width, int& height) {
    // With 900 usable points the height becomes 810 and the width 455, as the integer division
    // drops the fraction. If the bounds cannot be read, the full 1024 gives 576.
    height = 1024;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = std::min(height, usable.h * 9 / 10);
    }
    width = height * 9 / 16;
}

}  // namespace

bool DesktopWindow::Open(int w, int h, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
    const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const char* driver = initialised ? SDL_GetCurrentVideoDriver() : nullptr;
    // The order of the tests matters: FellBackToNoWindow takes a std::string, which must not be
    // made from a null driver.
    if (!initialised || !driver || FellBackToNoWindow(driver, std::getenv("SDL_VIDEODRIVER"))) {
        // The message is put together before SDL_Quit, while SDL's error and the driver's name can
        // still be read.
        error = "no display to open a window on (" +
                (initialised ? std::string("only the windowless driver ") + (driver ? driver : "")
                             : std::string(SDL_GetError())) +
                "); SDL_VIDEODRIVER=offscreen runs without one";
        if (initialised) SDL_Quit();
        return false;
    }
    width = w;
    height = h;
    // One missing side replaces both, so 800 x 0 does not keep its 800.
    if (width <= 0 || height <= 0) PickWindowSize(width, height);
    window = SDL_CreateWindow("Concentric", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try gives up acceleration and no longer asks for vsync, so presenting may not
    // wait for the display.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    return true;
}

// Also clears up after an Open that failed halfway, so either pointer may be null. The renderer
// goes before the window it draws in, and SDL_Quit comes last; whatever still uses SDL must be
// gone by then.
void DesktopWindow::Close() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
}

void DesktopWindow::PixelSize(int& pw, int& ph) const {
    // The size in points is set first, so the caller has usable numbers if SDL cannot tell the
    // pixels.
    pw = width;
    ph = height;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
}
