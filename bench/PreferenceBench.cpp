// The preference store at sizes far past the game's own: saving and loading stay linear in the
// number of keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/core/Log.h"
#include "host/data/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFile() {
    const fs::path folder =
        fs::temp_directory_path() / ("concentric_prefs_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder / "prefs.json";
}

void Fill(host::PreferenceStore& store, int64_t keys) {
    for (int64_t i = 0; i < keys; ++i) store.SetInt("Key" + std::to_string(i), static_cast<int>(i));
}

void BM_PrefsSave(benchmark::State& state) {
    host::Log log;
    const fs::path file = BenchFile();
    host::PreferenceStore store(log, file);
    Fill(store, state.range(0));
    for (auto _ : state) {
        if (!store.Save()) state.SkipWithError("the save failed");
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_PrefsSave)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_PrefsLoad(benchmark::State& state) {
    host::Log log;
    const fs::path file = BenchFile();
    {
        host::PreferenceStore store(log, file);
        Fill(store, state.range(0));
        store.Save();
    }
    for (auto _ : state) {
        host::PreferenceStore loaded(log, file);
        benchmark::DoNotOptimize(loaded.HasKey("Key0"));
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_PrefsLoad)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
