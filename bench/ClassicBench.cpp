// Frames of a Classic game while a line elimination plays out: the broken rings, the line
// effect's streaks, the score pop-up counting up and flying, the combo word and the board's
// shake, all on the real screen and assets, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "modes/GameClassicModeUI.h"
#include "persistence/PlayerData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/UIManager.h"

namespace {

// Lays out a row and a column that the next piece completes, and drops it at combo 3: 5 rings
// go, two line effects of 3 and 4 streaks, a combo word.
void StartElimination(GameClassicModeUI& screen) {
    screen.ChangeComboNum(3 - screen.CurrentCombo());
    RingsData red;
    red.InsertData(0, 1);
    for (int key : {1, 2, 3, 6}) {
        ChessesItem* cell = screen.Maps().at(key);
        cell->ClearChesses();
        cell->PutOnDataToItem(red);
        cell->RefreshColor();
    }
    ChessesItem* target = screen.Maps().at(0);
    target->ClearChesses();
    DragBlock* piece = screen.Blocks().front();
    piece->SetData(red.Data());
    screen.ExecuteGameLogic(piece, target);
}

void BM_ClassicFrameDuringLineElimination(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    host::HostOptions options;
    options.seed = 7;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    host::Host h(platform, options);
    BuildGameScene(h);
    host::FrameInput in;
    in.deltaTime = 1.0f / 60.0f;
    h.Frame(in);
    std::string error;
    if (!StartGameInMode("classic", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) h.Frame(in);
    auto* screen =
        dynamic_cast<GameClassicModeUI*>(UIManager::Instance().FindScreen("GameClassicModeUI"));
    if (!screen) {
        state.SkipWithError("no Classic screen");
        return;
    }
    // Each elimination's effects last about 1.5 s; a new one starts every 90 frames, so every
    // measured frame has effects running.
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 90 == 0) {
            state.PauseTiming();
            StartElimination(*screen);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(h.Frame(in));
    }
    state.counters["score"] = screen->CurrentScore();
}
BENCHMARK(BM_ClassicFrameDuringLineElimination)->Unit(benchmark::kMicrosecond);

}  // namespace
