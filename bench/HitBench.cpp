// Hit tests and raycasts, headless: a frame while a finger drags a Classic piece (the hit test
// of the move and the board's raycast for the cell under the piece), and single hit tests on
// the menu and on the board.
#include <benchmark/benchmark.h>

#include "bench/ClassicGame.h"
#include "frame/Main.h"
#include "host/scene/Collider2D.h"
#include "host/widgets/EventSystem.h"

namespace {

using bench_support::ClassicGame;

host::FrameInput Pointer(host::Host& host, host::PointerEvent::Kind kind, host::Vec2 world) {
    host::FrameInput in;
    in.deltaTime = bench_support::kFrame;
    in.pointers.push_back({kind, 0, host.CanvasToScreen(world)});
    return in;
}

// One frame carrying a finger's move while it drags the first tray piece over the board.
void BM_DragFrameClassic(benchmark::State& state) {
    ClassicGame game;
    host::Node* piece =
        game.host->GetScene().Find("/UIRoot/MiddleCanvas/GameClassicModeUI/BlockObj/Block0");
    if (!game.screen || !piece) {
        state.SkipWithError("no Classic board");
        return;
    }
    const host::Vec2 start = piece->WorldPosition();
    game.host->Frame(Pointer(*game.host, host::PointerEvent::Kind::Down, start));
    for (int i = 0; i < 6; ++i) game.Frame();
    // Back and forth between two cells' rows, far enough from the tray to be dragging.
    int step = 0;
    for (auto _ : state) {
        const host::Vec2 at{start.x + (step % 2 ? 40.0f : -40.0f), -110};
        benchmark::DoNotOptimize(
            game.host->Frame(Pointer(*game.host, host::PointerEvent::Kind::Move, at)));
        ++step;
    }
    if (!game.host->Events().IsDragging(0)) state.SkipWithError("the piece was not dragged");
}
BENCHMARK(BM_DragFrameClassic)->Unit(benchmark::kMicrosecond);

// Points spread over the screen's middle column, where its buttons are.
template <class Query>
void HitEverywhere(benchmark::State& state, const Query& query) {
    for (auto _ : state) {
        for (float y = -450; y <= 450; y += 150) {
            for (float x = -240; x <= 240; x += 120) benchmark::DoNotOptimize(query({x, y}));
        }
    }
    state.SetItemsProcessed(state.iterations() * 35);
}

// The menu of a first start, its consent screen closed and settled: one hit test per item.
void BM_HitTestMenu(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    host::HostOptions options;
    options.seed = 7;
    options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
    host::Host host(platform, options);
    BuildGameScene(host);
    host.Frame(Pointer(host, host::PointerEvent::Kind::Move, {}));
    UIManager::Instance().CloseGameUI("GDPRUI", {});
    for (int i = 0; i < 60; ++i) host.Frame(Pointer(host, host::PointerEvent::Kind::Move, {}));
    HitEverywhere(state, [&](host::Vec2 at) { return host.Events().HitTest(at); });
}
BENCHMARK(BM_HitTestMenu)->Unit(benchmark::kMicrosecond);

// The Classic board: one hit test per item.
void BM_HitTestBoard(benchmark::State& state) {
    ClassicGame game;
    if (!game.screen) {
        state.SkipWithError("no Classic board");
        return;
    }
    HitEverywhere(state, [&](host::Vec2 at) { return game.host->Events().HitTest(at); });
}
BENCHMARK(BM_HitTestBoard)->Unit(benchmark::kMicrosecond);

// The Classic board: the board's query for the cell under a point, one per item.
void BM_CellRaycastBoard(benchmark::State& state) {
    ClassicGame game;
    if (!game.screen) {
        state.SkipWithError("no Classic board");
        return;
    }
    HitEverywhere(state, [&](host::Vec2 at) {
        return host::Physics2D::Raycast(game.host->GetScene(), at, {0, 0}, 1000, {"UI"});
    });
}
BENCHMARK(BM_CellRaycastBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
