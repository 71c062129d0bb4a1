// The runner's screenshots drawn by the desktop renderer offscreen; without SDL, none.
#include "apps/headless/OffscreenShot.h"

#ifdef CONCENTRIC_HAVE_SDL
#include <SDL.h>

#include <cstdlib>

#include "host/assets/PngWriter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextCache.h"

bool WriteOffscreenScreenshot(const host::DrawList& list, int width, int height,
                              const std::filesystem::path& file, std::string& error) {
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
        platform::SdlRenderer draw(renderer);
        int pw = width, ph = height;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        draw.Draw(list, pw, ph, host::Color{0.09f, 0.10f, 0.14f, 1});
        ok = host::WritePng(draw.ReadPixels(pw, ph), file, &error);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

void MeasureTextsForScreenshots() {
    host::TextWidget::SetTextMeasurer(std::make_shared<platform::SdlTextMeasurer>());
}

#else

bool WriteOffscreenScreenshot(const host::DrawList&, int, int, const std::filesystem::path&,
                              std::string& error) {
    error = "screenshots need the build with SDL2 and SDL2_ttf";
    return false;
}

void MeasureTextsForScreenshots() {}

#endif
