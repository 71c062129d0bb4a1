// Numbers as JSON text: dumping and parsing the fractions templates and prefs hold, with the
// game's own number formatting and parsing (the C library's printf and strtod are not in the
// web download).
#include <benchmark/benchmark.h>

#include <string>

#include "host/data/Json.h"

namespace {

// Fractions of every size a template holds: positions, scales, colours, times.
host::Json Fractions() {
    host::Json list = host::Json::MakeArray();
    for (int i = 0; i < 1000; ++i) {
        list.Push(host::Json(static_cast<float>(i) * 0.37f - 120.5f));
        list.Push(host::Json(static_cast<double>(i) / 7.0));
    }
    return list;
}

void BM_NumberTextDump(benchmark::State& state) {
    const host::Json list = Fractions();
    for (auto _ : state) benchmark::DoNotOptimize(list.Dump());
}
BENCHMARK(BM_NumberTextDump)->Unit(benchmark::kMicrosecond);

void BM_NumberTextParse(benchmark::State& state) {
    const std::string text = Fractions().Dump();
    for (auto _ : state) benchmark::DoNotOptimize(host::Json::Parse(text));
}
BENCHMARK(BM_NumberTextParse)->Unit(benchmark::kMicrosecond);

}  // namespace
