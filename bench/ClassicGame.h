#pragma once

// A Classic game (or a Double one) on a headless host for the benchmarks, and the drop that
// makes its busiest frames: the move's resolution and the start of its effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "modes/BoardModeUI.h"
#include "persistence/PlayerData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/UIManager.h"

namespace bench_support {

constexpr float kFrame = 1.0f / 60.0f;

// The headless platform of a benchmark that draws its frames as the desktop does (its pictures
// drawn ahead as on a screen), or of one that does not.
inline platform::HeadlessPlatform::Settings Drawing(bool draws) {
    platform::HeadlessPlatform::Settings settings;
    settings.drawsPictures = draws;
    return settings;
}

// A game started as the desktop's --start classic (or --start double) starts it, settled for
// a second.
struct ClassicGame {
    platform::HeadlessPlatform platform;
    std::unique_ptr<host::Host> host;
    BoardModeUI* screen = nullptr;
    // The drop's line cells (by key) and the cell that completes them: on Classic's 3 x 3 board
    // the top row and the left column, on Double's 5 x 5 one the middle row's left half and the
    // middle column's lower half.
    std::vector<int> lineKeys{1, 2, 3, 6};
    int targetKey = 0;

    // `draw`, if given, draws the frames of the start as the desktop would, so the board's
    // pictures are on the renderer before the drop.
    explicit ClassicGame(const std::function<void(const host::DrawList&)>& draw = {},
                         const std::string& mode = "classic")
        : platform(Drawing(static_cast<bool>(draw))) {
        if (mode == "double") {
            lineKeys = {10, 11, 17, 22};
            targetKey = 12;
        }
        host::HostOptions options;
        options.seed = 7;
        options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
        host = std::make_unique<host::Host>(platform, options);
        BuildGameScene(*host);
        Frame();
        std::string error;
        if (!StartGameInMode(mode, error)) return;
        for (int i = 0; i < 60; ++i) Frame(draw);
        // A player takes a second or more before the first drop: the pictures the board loads
        // in the background are drawn by then.
        for (int i = 0; i < 3; ++i) Frame(draw);  // hands out the background loads
        host->Resources().WaitForWorkers();
        screen = UIManager::Instance().FindScreenAs<BoardModeUI>(
            mode == "double" ? "GameDoubleModeUI" : "GameClassicModeUI");
    }
    // One frame; `draw`, if given, gets its draw list (a backend drawing it).
    void Frame(const std::function<void(const host::DrawList&)>& draw = {}) {
        host::FrameInput in;
        in.deltaTime = kFrame;
        const host::DrawList& list = host->Frame(in);
        if (draw) draw(list);
        benchmark::DoNotOptimize(list);
    }
    // A row and a column that the next piece completes, dropped at combo 3: 5 rings go, two
    // line effects start (3 and 4 streaks).
    void DropOnRowAndColumn() {
        screen->ChangeComboNum(3 - screen->CurrentCombo());
        RingsData red;
        red.InsertData(0, 1);
        for (int key : lineKeys) {
            ChessesItem* cell = screen->Maps().at(key);
            cell->ClearChesses();
            cell->PutOnDataToItem(red);
            cell->RefreshColor();
        }
        ChessesItem* target = screen->Maps().at(targetKey);
        target->ClearChesses();
        DragBlock* piece = screen->Blocks().front();
        piece->SetData(red.Data());
        screen->ExecuteGameLogic(piece, target);
    }
    // The largest frame, in seconds, of the 30 after the drop: the glide ends, the move is
    // resolved and its effects begin. `draw` counts in a frame's time, `present` (handing the
    // picture to the display) does not.
    double BusiestFrameOfADrop(const std::function<void(const host::DrawList&)>& draw = {},
                               const std::function<void()>& present = {}) {
        DropOnRowAndColumn();
        double busiest = 0;
        for (int i = 0; i < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Frame(draw);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            busiest = std::max(busiest, took.count());
            if (present) present();
        }
        // The rest of the effects play out before the next drop.
        for (int i = 0; i < 90; ++i) {
            Frame(draw);
            if (present) present();
        }
        return busiest;
    }
};

}  // namespace bench_support
