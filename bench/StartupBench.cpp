// Start-up: from a fresh headless host to the first frame that shows the Classic board, as
// --start classic gets there, the first frame of a plain start (the menu), and the frame that
// shows the result screen over a board. Nothing is drawn: all of it is the game's own work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/ColdStart.h"
#include "board/GameMode.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

host::HostOptions Options() {
    host::HostOptions options;
    options.seed = 7;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    return options;
}

host::DrawList Frame(host::Host& h) {
    host::FrameInput in;
    in.deltaTime = 1.0f / 60.0f;
    return h.Frame(in);
}

void BM_StartToClassicBoard(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        const bench_support::StartTimes t = bench_support::StartClassicCold();
        if (!t.shown) {
            state.SkipWithError("the Classic board never showed");
            break;
        }
        state.SetIterationTime(t.whole);
        frames = t.frames;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToClassicBoard)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// A fresh host to its first frame, the menu, as a plain start (no --start) shows it.
void BM_FirstFrameOfAPlainStart(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        platform::HeadlessPlatform platform;
        auto h = std::make_unique<host::Host>(platform, Options());
        BuildGameScene(*h);
        const host::DrawList list = Frame(*h);
        state.SetIterationTime(Seconds(start));
        if (list.items.empty()) {
            state.SkipWithError("the first frame drew nothing");
            break;
        }
    }
}
BENCHMARK(BM_FirstFrameOfAPlainStart)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The frame that shows the result screen over a Classic board that has run a second, as the end
// of a game shows it: its template copied, its opening played.
void BM_ResultScreenOverClassic(benchmark::State& state) {
    for (auto _ : state) {
        platform::HeadlessPlatform platform;
        auto h = std::make_unique<host::Host>(platform, Options());
        BuildGameScene(*h);
        Frame(*h);
        std::string error;
        if (!StartGameInMode("classic", error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        for (int i = 0; i < 60; ++i) Frame(*h);
        h->Resources().WaitForWorkers();
        const auto start = Clock::now();
        UIManager::Instance().ShowGameUI("GameOverUI", {180, 200, GameMode::Classic});
        benchmark::DoNotOptimize(Frame(*h));
        state.SetIterationTime(Seconds(start));
        if (!UIManager::Instance().IsTheUIShowing("GameOverUI")) {
            state.SkipWithError("the result screen did not show");
            break;
        }
    }
}
BENCHMARK(BM_ResultScreenOverClassic)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
