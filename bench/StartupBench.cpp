// Start-up: from a fresh headless host to the first frame that shows the Classic board, as
// --start classic gets there, the first frame of a plain start (the menu), the runner's whole
// process on a plain start, and the frame that shows the result screen over a board. Nothing is
// drawn: all of it is the game's own work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The runner started on the menu's first frames and ended, as a process: its loading and linking
// (a plain start needs no window library), the host's start and ten frames.
void BM_RunnerPlainStart(benchmark::State& state) {
    const std::string runner = CONCENTRIC_RUNNER;
    const std::string script = std::string(CONCENTRIC_SOURCE_DIR) + "/bench/profile/menu.txt";
    char* const argv[] = {const_cast<char*>(runner.c_str()), const_cast<char*>(script.c_str()),
                          nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, runner.c_str(), &quiet, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the runner did not run the script");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_RunnerPlainStart)->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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
