// Start-up: from a fresh headless host to the first frame that shows the Classic board, as
// --start classic gets there. Nothing is drawn: all of it is the game's own work.
#include <benchmark/benchmark.h>

#include "bench/ColdStart.h"

namespace {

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

}  // namespace
