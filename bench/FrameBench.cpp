// One frame of a busy scene: 500 running tweens and 100 timed sequences on 500 nodes.
#include <benchmark/benchmark.h>

#include "host/Host.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

host::Sequence Pulse(host::Node& node) {
    for (;;) {
        node.SetActive(true);
        co_await host::WaitSeconds{0.05f};
        co_await host::NextFrame{};
    }
}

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
    host::FrameInput in;
    in.deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.Frame(in));
    }
    state.counters["tweens"] = static_cast<double>(h.Tweens().RunningCount());
    state.counters["sequences"] = static_cast<double>(h.Sequences().RunningCount());
}
BENCHMARK(BM_FrameWithTweensAndSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
