// The preference store at sizes far past the game's own: saving and loading stay linear in the
// number of keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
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

// A file of `keys` keys as the game would write it, made by hand: past the limits a save refuses.
std::string PrefsText(int64_t keys) {
    std::string text = "{";
    for (int64_t i = 0; i < keys; ++i) {
        text += (i ? ",\n  \"Key" : "\n  \"Key") + std::to_string(i) +
                "\": {\n    \"int\": " + std::to_string(i) + "\n  }";
    }
    return text + "\n}\n";
}

// Parsing alone, without the store's limits, to show it stays linear.
void BM_PrefsParse(benchmark::State& state) {
    const std::string text = PrefsText(state.range(0));
    host::Json::Recovery recovery;
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::Json::ParseRecovering(text, recovery));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PrefsParse)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A start over a 200,000-key file: refused as too large, the backup loaded.
void BM_PrefsLoadOversized(benchmark::State& state) {
    host::Log log;
    const fs::path file = BenchFile();
    const std::string text = PrefsText(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        state.ResumeTiming();
        host::PreferenceStore loaded(log, file);
        benchmark::DoNotOptimize(loaded.HasKey("Key0"));
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_PrefsLoadOversized)->Arg(200000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
