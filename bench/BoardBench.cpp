// The rules on full boards: the elimination search after a drop, and a new set of pieces.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "host/runtime/Host.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// A full N x N board whose cells all hold colour 1 in every slot but the big one, so every
// direction through the centre forms a line.
struct FullBoard {
    explicit FullBoard(int n) : host(platform) {
        host::Node* root = host.GetScene().CreateRoot("Board");
        for (int key = 0; key < n * n; ++key) {
            auto& cell = root->CreateChild("Cell")->AddComponent<ChessesItem>();
            cell.Column = key % n;
            cell.Row = key / n;
            RingsData rings;
            rings.InsertData(0, 1);
            rings.InsertData(1, 2);
            cell.PutOnDataToItem(rings);
            maps[key] = &cell;
        }
    }
    platform::HeadlessPlatform platform;
    host::Host host;
    CommonFunction::CellMap maps;
};

// The heap allocations per iteration since `before`, as the counter "allocs".
void CountAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

RingsData FullBoardPiece() {
    RingsData piece;
    piece.InsertData(0, 1);
    piece.InsertData(1, 2);
    return piece;
}

// Eight lines (both colours, all four directions), each in a new result.
void BM_CheckEliminateAllDir(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FullBoard board(n);
    const RingsData piece = FullBoardPiece();
    const int centre = n / 2 + n * (n / 2);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CommonFunction::CheckEliminateAllDir(n, board.maps, centre, piece));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_CheckEliminateAllDir)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// The same eight lines written into a result kept between searches.
void BM_CheckEliminateAllDirKeptResult(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FullBoard board(n);
    const RingsData piece = FullBoardPiece();
    const int centre = n / 2 + n * (n / 2);
    std::vector<EliminateData> result;
    CommonFunction::CheckEliminateAllDir(n, board.maps, centre, piece, result);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        CommonFunction::CheckEliminateAllDir(n, board.maps, centre, piece, result);
        benchmark::DoNotOptimize(result.data());
    }
    CountAllocations(state, before);
    state.counters["lines"] = static_cast<double>(result.size());
}
BENCHMARK(BM_CheckEliminateAllDirKeptResult)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// A drop that makes no line, the common case: the full board searched for a colour it lacks.
void BM_CheckEliminateAllDirNoLine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FullBoard board(n);
    RingsData piece;
    piece.InsertData(0, 3);
    const int centre = n / 2 + n * (n / 2);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CommonFunction::CheckEliminateAllDir(n, board.maps, centre, piece));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_CheckEliminateAllDirNoLine)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_RandomRingsData(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FullBoard board(n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CommonFunction::RandomRingsData(board.maps, 150, 3, n == 5 ? 2 : 3));
    }
}
BENCHMARK(BM_RandomRingsData)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
