// Frames of the host, headless: a busy scene of tweens and sequences, the Classic board at rest,
// and how a frame's cost grows with the number of tweens and of particles. The growth cases
// report a complexity fit: ten times the work may cost at most ten times as much.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ClassicGame.h"
#include "host/runtime/Host.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/ParticleEmitter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

host::Sequence Pulse(host::Node& node) {
    for (;;) {
        node.SetActive(true);
        co_await host::WaitSeconds{0.05f};
        co_await host::NextFrame{};
    }
}

host::FrameInput OneFrame() {
    host::FrameInput in;
    in.deltaTime = bench_support::kFrame;
    return in;
}

// One frame of a busy scene: 500 running tweens and 100 timed sequences on 500 nodes.
void BM_FrameWithTweensAndSequences(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    host::Host h(platform);
    host::Node* root = h.GetScene().CreateRoot("UIRoot");
    for (int i = 0; i < 500; ++i) {
        host::Node* n = root->CreateChild("Item" + std::to_string(i));
        h.Tweens()
            .Animate(*n, host::NodeProperty::Scale, {2, 2}, 0.5f + 0.001f * static_cast<float>(i))
            .WithLoops(-1, host::LoopKind::Yoyo);
        if (i < 100) h.Sequences().Start(*n, Pulse(*n));
    }
    const host::FrameInput in = OneFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.Frame(in));
    }
    state.counters["tweens"] = static_cast<double>(h.Tweens().RunningCount());
    state.counters["sequences"] = static_cast<double>(h.Sequences().RunningCount());
}
BENCHMARK(BM_FrameWithTweensAndSequences)->Unit(benchmark::kMicrosecond);

// A frame of the Classic board with nothing moving: the game's own frame work and the draw
// list of the whole screen.
void BM_SteadyClassicFrame(benchmark::State& state) {
    bench_support::ClassicGame game;
    if (!game.screen) {
        state.SkipWithError("no Classic screen");
        return;
    }
    for (int i = 0; i < 240; ++i) game.Frame();  // whatever still plays after the start settles
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_SteadyClassicFrame)->Unit(benchmark::kMicrosecond);

// N drawn nodes under a panel, each growing and shrinking by a tween of its own.
void BM_FrameGrowthTweens(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    host::Host h(platform);
    host::Node* root = h.GetScene().CreateRoot("UIRoot");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        host::Node* n = root->CreateChild("Item" + std::to_string(i));
        n->AddComponent<host::ImageWidget>();
        h.Tweens()
            .Animate(*n, host::NodeProperty::Scale, {2, 2}, 0.5f + 0.0001f * static_cast<float>(i))
            .WithLoops(-1, host::LoopKind::Yoyo);
    }
    const host::FrameInput in = OneFrame();
    h.Frame(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.Frame(in));
    }
    state.SetComplexityN(count);
    state.counters["tweens"] = static_cast<double>(h.Tweens().RunningCount());
}
BENCHMARK(BM_FrameGrowthTweens)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// One emitter with N particles in flight that live for the whole run: each frame moves and
// draws them all.
void BM_FrameGrowthParticles(benchmark::State& state) {
    platform::HeadlessPlatform platform;
    host::Host h(platform);
    const auto count = static_cast<int>(state.range(0));
    host::Node* node = h.GetScene().CreateRoot("Fireworks");
    auto& emitter = node->AddComponent<host::ParticleEmitter>();
    emitter.playOnCreate = false;
    emitter.maxParticles = count;
    emitter.lifetime = 1e6f;
    emitter.speed = 10;
    emitter.Emit(count);
    const host::FrameInput in = OneFrame();
    h.Frame(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.Frame(in));
    }
    state.SetComplexityN(count);
    state.counters["particles"] = static_cast<double>(emitter.Particles().size());
}
BENCHMARK(BM_FrameGrowthParticles)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
