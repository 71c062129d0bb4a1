// The busiest Classic frames as the desktop program has them: the game's frame and the SDL
// renderer drawing it into a 576 x 1024 output (SDL's offscreen driver, so no window is needed).
// The renderer's own driver finishing the picture at the present is not counted.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/ClassicGame.h"
#include "host/widgets/TextWidget.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using bench_support::ClassicGame;

// A window and renderer on the offscreen driver for the life of the benchmark.
struct OffscreenOutput {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;

    OffscreenOutput() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 576, 1024, SDL_WINDOW_HIDDEN);
        if (window) sdl = SDL_CreateRenderer(window, -1, 0);
    }
    ~OffscreenOutput() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void Busiest(benchmark::State& state, bool coldHost) {
    OffscreenOutput output;
    if (!output.sdl) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        platform::SdlRenderer renderer(output.sdl);
        host::TextWidget::SetTextMeasurer(renderer.MakeTextMeasurer());
        std::unique_ptr<ClassicGame> game;
        const auto draw = [&renderer](const host::DrawList& list) {
            renderer.Draw(list, 576, 1024, host::Color{0.09f, 0.10f, 0.14f, 1});
        };
        // As in the desktop's loop, after the frame is drawn a couple of pictures drawn ahead
        // become textures, then the picture is presented. Neither counts in the frame's time,
        // as in the desktop's own "game and drawing" figure: on the offscreen driver the present
        // waits for a software rasteriser, not for our code.
        const auto present = [&output, &renderer, &game] {
            if (game) renderer.UploadAhead(game->host->Resources(), 2);
            SDL_RenderPresent(output.sdl);
        };
        for (auto _ : state) {
            if (coldHost || !game) {
                game.reset();  // one host at a time: the game's managers belong to it
                game = std::make_unique<ClassicGame>(draw);
                if (!game->screen) {
                    state.SkipWithError("no Classic screen");
                    break;
                }
                // The second before a player's first drop, as the desktop spends it.
                for (int i = 0; i < 60; ++i) {
                    game->Frame(draw);
                    present();
                }
                if (!coldHost) game->BusiestFrameOfADrop(draw, present);
            }
            state.SetIterationTime(game->BusiestFrameOfADrop(draw, present));
        }
        game.reset();
    }
    host::TextWidget::SetTextMeasurer(nullptr);
}

void BM_DesktopBusiestFrameFirstElimination(benchmark::State& state) {
    Busiest(state, true);
}
BENCHMARK(BM_DesktopBusiestFrameFirstElimination)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);

void BM_DesktopBusiestFrameLaterElimination(benchmark::State& state) {
    Busiest(state, false);
}
BENCHMARK(BM_DesktopBusiestFrameLaterElimination)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
