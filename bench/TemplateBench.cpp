// Copying the game's templates on a running game: a screen or an effect made from the form its
// file was read into, and, for comparison, from its document (checked and laid out for each
// copy, as every copy was before).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/ClassicGame.h"
#include "host/assets/Asset.h"
#include "host/scene/Template.h"

namespace {

// Each copy is timed alone; it is destroyed, in a frame left out, before the next.
void CopyTemplate(benchmark::State& state, const std::string& path, bool fromDocument) {
    bench_support::ClassicGame game;
    host::Host& h = *game.host;
    auto asset = std::dynamic_pointer_cast<const host::JsonAsset>(
        h.Resources().Load(path, host::AssetKind::Template));
    host::Node* parent = h.GetScene().CreateRoot("Copies");
    if (!asset || !asset->Shape()) {
        state.SkipWithError("no such template");
        return;
    }
    const std::string file = path + ".json";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host::Node* copy = fromDocument
                               ? host::InstantiateTemplate(asset->Document(), file, *parent,
                                                           h.Components(), h.GetLog())
                               : host::InstantiateTemplate(*asset->Shape(), file, *parent,
                                                           h.Components(), h.GetLog());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!copy) {
            state.SkipWithError("the template was refused");
            return;
        }
        copy->Destroy();
        game.Frame();
    }
}

void BM_CopyTemplate(benchmark::State& state, const std::string& path) {
    CopyTemplate(state, path, false);
}
void BM_CopyTemplateFromDocument(benchmark::State& state, const std::string& path) {
    CopyTemplate(state, path, true);
}

#define COPY_BENCHMARKS(NAME, PATH)                                         \
    BENCHMARK_CAPTURE(BM_CopyTemplate, NAME, std::string(PATH))             \
        ->UseManualTime()                                                   \
        ->Unit(benchmark::kMicrosecond);                                    \
    BENCHMARK_CAPTURE(BM_CopyTemplateFromDocument, NAME, std::string(PATH)) \
        ->UseManualTime()                                                   \
        ->Unit(benchmark::kMicrosecond)

COPY_BENCHMARKS(result_screen, "Prefabs/UI/GameOverUI");
COPY_BENCHMARKS(revive_offer, "Prefabs/UI/MessageBoxUI");
COPY_BENCHMARKS(sample_ad, "Prefabs/UI/SampleAdUI");
COPY_BENCHMARKS(menu, "Prefabs/UI/MenuUI");
COPY_BENCHMARKS(line_effect, "Effect/eff_xiaochuline");

}  // namespace
