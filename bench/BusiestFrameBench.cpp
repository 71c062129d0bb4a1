// The busiest frames of a Classic game (and of a Double one), headless: those around a line
// elimination, when the move is resolved and its effects (broken rings, line streaks, score pop-up,
// combo word) start. Each iteration reports the largest of those frames, timed one by one.
#include <benchmark/benchmark.h>

#include "bench/ClassicGame.h"

namespace {

using bench_support::ClassicGame;

// The first elimination on a host just started: everything its effects need is made for the
// first time.
void BM_BusiestFrameFirstElimination(benchmark::State& state) {
    for (auto _ : state) {
        ClassicGame game;
        if (!game.screen) {
            state.SkipWithError("no Classic screen");
            return;
        }
        state.SetIterationTime(game.BusiestFrameOfADrop());
    }
}
BENCHMARK(BM_BusiestFrameFirstElimination)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);

// A later elimination of the same game: what the first one made is there already.
void BM_BusiestFrameLaterElimination(benchmark::State& state) {
    ClassicGame game;
    if (!game.screen) {
        state.SkipWithError("no Classic screen");
        return;
    }
    game.BusiestFrameOfADrop();
    for (auto _ : state) state.SetIterationTime(game.BusiestFrameOfADrop());
}
BENCHMARK(BM_BusiestFrameLaterElimination)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// Double's later elimination: the busiest line elimination of a Double game, the row and the
// column through the middle at combo 3. Its line streaks are the copies the first one made.
void BM_DoubleBusiestFrameLaterElimination(benchmark::State& state) {
    ClassicGame game({}, "double");
    if (!game.screen) {
        state.SkipWithError("no Double screen");
        return;
    }
    game.BusiestFrameOfADrop();
    for (auto _ : state) state.SetIterationTime(game.BusiestFrameOfADrop());
}
BENCHMARK(BM_DoubleBusiestFrameLaterElimination)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// The same drop as the first elimination on a Double board just started.
void BM_DoubleBusiestFrameFirstElimination(benchmark::State& state) {
    for (auto _ : state) {
        ClassicGame game({}, "double");
        if (!game.screen) {
            state.SkipWithError("no Double screen");
            return;
        }
        state.SetIterationTime(game.BusiestFrameOfADrop());
    }
}
BENCHMARK(BM_DoubleBusiestFrameFirstElimination)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
