#pragma once

// A cold start of the game into a Classic board, timed, for the start-up benchmarks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "modes/GameClassicModeUI.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/UIManager.h"

namespace bench_support {

struct StartTimes {
    double whole = 0;  // seconds, from nothing to the board's first frame drawn
    double game = 0;   // seconds of it in the game and its host (the rest is drawing)
    int frames = 0;
    bool shown = false;
};

// From a fresh host to the first frame whose draw list shows the Classic board, the way
// --start classic gets there (one frame of the game's start, then the mode). `draw`, if given,
// draws each frame after the first as the desktop's renderer does; its time counts in the whole
// only.
inline StartTimes StartClassicCold(const std::function<void(const host::DrawList&)>& draw = {}) {
    using Clock = std::chrono::steady_clock;
    StartTimes times;
    const auto start = Clock::now();
    Clock::duration drawing{};
    const auto frame = [&](host::Host& h) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 60.0f;
        host::DrawList list = h.Frame(in);
        ++times.frames;
        const auto drawn = Clock::now();
        // As on the desktop, the first frame (the menu, left at once for the board) is not drawn.
        if (draw && times.frames > 1) draw(list);
        drawing += Clock::now() - drawn;
        benchmark::DoNotOptimize(list);
        return !list.items.empty();
    };
    platform::HeadlessPlatform::Settings settings;
    settings.drawsPictures = static_cast<bool>(draw);  // as on a screen: pictures drawn ahead
    platform::HeadlessPlatform platform(settings);
    host::HostOptions options;
    options.seed = 7;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    auto h = std::make_unique<host::Host>(platform, options);
    BuildGameScene(*h);
    frame(*h);
    std::string error;
    if (!StartGameInMode("classic", error)) return times;
    for (int i = 0; i < 10 && !times.shown; ++i) {
        const bool drew = frame(*h);
        times.shown = drew && UIManager::Instance().FindScreenAs<GameClassicModeUI>(
                                  "GameClassicModeUI") != nullptr;
    }
    const std::chrono::duration<double> whole = Clock::now() - start;
    times.whole = whole.count();
    times.game = whole.count() - std::chrono::duration<double>(drawing).count();
    return times;  // the host goes after the clock stopped
}

}  // namespace bench_support
