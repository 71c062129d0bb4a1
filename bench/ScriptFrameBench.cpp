// The frames scripts/profile counts, timed: the runner plays the same scripts (the Classic demo
// and bench/profile/), each frame of the game timed one by one, and the runner's frame marks
// pick the frames a figure is about. Each iteration is a whole run, on a host of its own. A
// frame's time is the game thread's processor time, as the profile counts the game thread's
// instructions: a wait for a worker's picture and the machine's other work are left out (in
// wall time the busiest frame is whichever the machine interrupted).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/script/FrameMarks.h"
#include "apps/script/ScriptRunner.h"

namespace {

// Seconds of processor time the calling thread (or the whole process) has used.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ThreadSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

struct TimedRun {
    std::vector<double> seconds;  // each frame's, the first from the run's start (start-up)
    std::vector<FrameMarks::Frame> marks;
    double workerSeconds = 0;  // the loader's threads over the run, waited for at its end
    int picturesDrawn = 0;     // by the run's end, on any thread
    bool ok = false;
};

TimedRun Play(const std::string& script, const std::string& start = "", uint64_t seed = 1) {
    ScriptRunner::Settings settings;
    settings.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    settings.seed = seed;
    settings.start = start;
    std::ostringstream log;
    TimedRun run;
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = ThreadSeconds();
    double frameStart = threadStart;
    host::Host* host = nullptr;
    ScriptRunner runner(settings, log);
    runner.beforeFrame = [&](const host::FrameInput&) {
        if (!run.seconds.empty()) frameStart = ThreadSeconds();
    };
    runner.afterFrame = [&](host::Host& h, const host::DrawList& list) {
        host = &h;
        benchmark::DoNotOptimize(list);
        run.seconds.push_back(ThreadSeconds() - frameStart);
    };
    FrameMarks marks;
    marks.Watch(runner);
    std::ifstream in(std::string(CONCENTRIC_SOURCE_DIR) + "/" + script);
    std::string error;
    run.ok = in && runner.Run(in, error) && marks.Frames().size() == run.seconds.size();
    run.marks = marks.Frames();
    if (host) {
        host->Resources().WaitForWorkers();
        host->Resources().VisitDrawnPictures([&run](const auto&) { return ++run.picturesDrawn; });
    }
    run.workerSeconds =
        (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) - (ThreadSeconds() - threadStart);
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

double Largest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

bool Shows(const FrameMarks::Frame& f, const std::string& prefix) {
    return f.shows.find(" shows " + prefix) != std::string::npos;
}

// The Classic demo: its busiest frame after the board's first (the start-up is a figure of its
// own), with the frames that carry a finger's move while a piece is held as counters, and the
// loader threads' processor time over the run and the pictures drawn by its end.
void BM_ClassicDemoBusiestFrame(benchmark::State& state) {
    double dragMedian = 0, dragLargest = 0, workers = 0;
    int pictures = 0;
    uint32_t frame = 0;  // the busiest
    for (auto _ : state) {
        const TimedRun run = Play("docs/demo-classic.txt", "classic", 3);
        if (!run.ok) {
            state.SkipWithError("the demo did not run");
            return;
        }
        std::vector<double> drags;
        double busiest = 0;
        bool board = false;
        for (std::size_t i = 0; i < run.seconds.size(); ++i) {
            if (board && run.seconds[i] > busiest) {
                busiest = run.seconds[i];
                frame = run.marks[i].number;
            }
            board = board || Shows(run.marks[i], "Game");
            if (run.marks[i].move && run.marks[i].held) drags.push_back(run.seconds[i]);
        }
        state.SetIterationTime(busiest);
        dragMedian = Median(drags);
        dragLargest = Largest(drags);
        workers = run.workerSeconds;
        pictures = run.picturesDrawn;
    }
    state.counters["drag_median_us"] = dragMedian * 1e6;
    state.counters["drag_max_us"] = dragLargest * 1e6;
    state.counters["workers_ms"] = workers * 1e3;
    state.counters["pictures_drawn"] = pictures;
    state.counters["frame"] = frame;
}
BENCHMARK(BM_ClassicDemoBusiestFrame)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

// bench/profile/double-lines.txt: the busiest frame from a drop that made lines to the next
// press (two lines at once, twice).
void BM_DoubleBusiestElimination(benchmark::State& state) {
    for (auto _ : state) {
        const TimedRun run = Play("bench/profile/double-lines.txt");
        double busiest = 0, window = 0;
        bool inside = false, lined = false;
        for (std::size_t i = 0; i < run.seconds.size(); ++i) {
            const FrameMarks::Frame& f = run.marks[i];
            if (f.held || f.drop) {
                if (lined) busiest = std::max(busiest, window);
                inside = f.drop;
                lined = false;
                window = 0;
            }
            if (!inside) continue;
            window = std::max(window, run.seconds[i]);
            lined = lined || f.lines;
        }
        if (lined) busiest = std::max(busiest, window);
        if (!run.ok || busiest == 0) {
            state.SkipWithError("no drop made lines");
            return;
        }
        state.SetIterationTime(busiest);
    }
}
BENCHMARK(BM_DoubleBusiestElimination)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

// bench/profile/time-result.txt: the frame that shows the result screen as a trial runs out.
void BM_ResultScreenFrame(benchmark::State& state) {
    for (auto _ : state) {
        const TimedRun run = Play("bench/profile/time-result.txt", "time");
        const auto shown = std::find_if(run.marks.begin(), run.marks.end(),
                                        [](const auto& f) { return Shows(f, "GameOverUI"); });
        if (!run.ok || shown == run.marks.end()) {
            state.SkipWithError("the result screen never showed");
            return;
        }
        state.SetIterationTime(run.seconds[static_cast<std::size_t>(shown - run.marks.begin())]);
    }
}
BENCHMARK(BM_ResultScreenFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

// bench/profile/menu.txt: a plain start, from nothing to the end of its first frame (the menu).
void BM_MenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const TimedRun run = Play("bench/profile/menu.txt");
        if (!run.ok || run.seconds.empty()) {
            state.SkipWithError("the menu did not run");
            return;
        }
        state.SetIterationTime(run.seconds.front());
    }
}
BENCHMARK(BM_MenuFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
