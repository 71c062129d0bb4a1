// The busiest frames of a Classic game, headless: those around a line elimination, when the
// move is resolved and its effects (broken rings, line streaks, score pop-up, combo word) start.
// Each iteration reports the largest of those frames, timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "frame/Main.h"
#include "host/Host.h"
#include "modes/GameClassicModeUI.h"
#include "persistence/PlayerData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A Classic game started as the desktop's --start classic starts it, settled for a second.
struct ClassicGame {
    platform::HeadlessPlatform platform;
    std::unique_ptr<host::Host> host;
    GameClassicModeUI* screen = nullptr;

    ClassicGame() {
        host::HostOptions options;
        options.seed = 7;
        options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
        host = std::make_unique<host::Host>(platform, options);
        BuildGameScene(*host);
        Frame();
        std::string error;
        if (!StartGameInMode("classic", error)) return;
        for (int i = 0; i < 60; ++i) Frame();
        screen = UIManager::Instance().FindScreenAs<GameClassicModeUI>("GameClassicModeUI");
    }
    void Frame() {
        host::FrameInput in;
        in.deltaTime = kFrame;
        benchmark::DoNotOptimize(host->Frame(in));
    }
    // A row and a column that the next piece completes, dropped at combo 3: 5 rings go, two
    // line effects start.
    void DropOnRowAndColumn() {
        screen->ChangeComboNum(3 - screen->CurrentCombo());
        RingsData red;
        red.InsertData(0, 1);
        for (int key : {1, 2, 3, 6}) {
            ChessesItem* cell = screen->Maps().at(key);
            cell->ClearChesses();
            cell->PutOnDataToItem(red);
            cell->RefreshColor();
        }
        ChessesItem* target = screen->Maps().at(0);
        target->ClearChesses();
        DragBlock* piece = screen->Blocks().front();
        piece->SetData(red.Data());
        screen->ExecuteGameLogic(piece, target);
    }
    // The largest frame, in seconds, of the 30 after the drop: the glide ends, the move is
    // resolved and its effects begin.
    double BusiestFrameOfADrop() {
        DropOnRowAndColumn();
        double busiest = 0;
        for (int i = 0; i < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Frame();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            busiest = std::max(busiest, took.count());
        }
        // The rest of the effects play out before the next drop.
        for (int i = 0; i < 90; ++i) Frame();
        return busiest;
    }
};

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

}  // namespace
