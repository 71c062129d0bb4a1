// The runner's offscreen module: the desktop renderer on SDL's offscreen video driver.
#include "apps/headless/OffscreenModule.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextCache.h"

namespace {

// Draws one list into an image in a hidden window and reads the pixels back. Each call starts SDL
// video and takes everything down again, so calls share no window or renderer. Draw and Measurer
// have internal linkage and are reached through the table at the end.
bool Draw(const host::DrawList& list, int width, int height, host::Image& pixels,
          std::string& error) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a display, if there is one, is not needed
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no offscreen video: ") + SDL_GetError();
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("Concentric", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    bool ok = false;
    if (!renderer) {
        error = std::string("no offscreen renderer: ") + SDL_GetError();
    } else {
        // Scoped to this block so that it is gone before SDL_DestroyRenderer frees the renderer it
        // draws with.
        platform::SdlRenderer draw(renderer);
        int pw = width, ph = height;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        draw.Draw(list, pw, ph, host::Color{0.09f, 0.10f, 0.14f, 1});
        pixels = draw.ReadPixels(pw, ph);
        ok = true;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

std::shared_ptr<const host::TextMeasurer> Measurer() {
    return std::make_shared<platform::SdlTextMeasurer>();
}

}  // namespace

// C linkage and default visibility keep this name plain in the library's symbol table, where a
// loader can look it up.
extern "C" __attribute__((visibility("default")))
const OffscreenModule concentric_offscreen_module{&Draw, &Measurer};
