// Start-up as the desktop program has it: from a fresh host to the first frame that shows the
// Classic board, each frame drawn by the SDL renderer into a 576 x 1024 output (SDL's offscreen
// driver). "game_ms" is the game's own part; the rest is drawing (first uploads included).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/ColdStart.h"
#include "host/widgets/TextWidget.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

void BM_DesktopStartToClassicBoard(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    double game = 0;
    for (auto _ : state) {
        // A new window and renderer each time: nothing uploaded by an earlier start is reused.
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 576, 1024, SDL_WINDOW_HIDDEN);
        SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!sdl) {
            state.SkipWithError(SDL_GetError());
            if (window) SDL_DestroyWindow(window);
            break;
        }
        bench_support::StartTimes t;
        {
            platform::SdlRenderer renderer(sdl);
            host::TextWidget::SetTextMeasurer(renderer.MakeTextMeasurer());
            t = bench_support::StartClassicCold([&](const host::DrawList& list) {
                renderer.Draw(list, 576, 1024, host::Color{0.09f, 0.10f, 0.14f, 1});
                SDL_RenderPresent(sdl);
            });
            host::TextWidget::SetTextMeasurer(nullptr);
        }
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        if (!t.shown) {
            state.SkipWithError("the Classic board never showed");
            break;
        }
        state.SetIterationTime(t.whole);
        game += t.game;
    }
    state.counters["game_ms"] = benchmark::Counter(game * 1000, benchmark::Counter::kAvgIterations);
    SDL_Quit();
}
BENCHMARK(BM_DesktopStartToClassicBoard)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
