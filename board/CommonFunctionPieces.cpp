// Random draws: new pieces weighted by the board's free slots of each size, and distinct cells.
#include <algorithm>

#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "host/core/StableSort.h"
#include "host/runtime/Host.h"

namespace {
// Random draws that suit new pieces to what the board can still take. The counting functions scan
// the cell map, and RandomRingsData turns their totals into the odds of a two-ring piece and the
// weights for a single ring's slot, lowering its own copies of the totals as it deals.
// GetRandomIndex makes each weighted slot choice. GetRandomIndexs is separate and picks distinct
// cells from a list. All draws share the host's random generator, so the order of calls decides
// the sequence of results.
host::Random& Rng() {
    return host::Host::Current().GetRandom();
}

template <class Test>
int CountCells(const CommonFunction::CellMap& maps, Test test) {
    int n = 0;
    for (const auto& [key, cell] : maps) {
        (void)key;
        // Null map entries are skipped here, though RandomRingsData still counts them in
        // maps.size().
        if (cell && test(*cell)) ++n;
    }
    return n;
}
}  // namespace

int CommonFunction::GetNullNumInMpas(const CellMap& maps) {
    return CountCells(maps, [](const ChessesItem& c) { return c.IsNull(); });
}
int CommonFunction::GetSmallRingsNumInMaps(const CellMap& maps) {
    return CountCells(maps, [](const ChessesItem& c) { return !c.GetIndexIsUsed(0); });
}
int CommonFunction::GetMiddleRingsNumInMaps(const CellMap& maps) {
    return CountCells(maps, [](const ChessesItem& c) { return !c.GetIndexIsUsed(1); });
}
int CommonFunction::GetBigRingsNumInMaps(const CellMap& maps) {
    return CountCells(maps, [](const ChessesItem& c) { return !c.GetIndexIsUsed(2); });
}

// Lays the weights end to end as small, middle, big and finds the span that r falls in. With big
// 1, middle 1, small 1 and r = 1.5, the small span is passed, 0.5 is left, and the result is 1.
// Zero total weight gives slot 0.
int CommonFunction::GetRandomIndex(float bigWeight, float middleWeight, float smallWeight) {
    const float total = bigWeight + middleWeight + smallWeight;
    if (total == 0) return 0;
    float r = Rng().Range(0.0f, total);
    if (r <= smallWeight) return 0;
    r -= smallWeight;
    if (r <= middleWeight) return 1;
    r -= middleWeight;
    if (r <= bigWeight) return 2;
    // Reached only if float rounding leaves r just past the last span.
    return 0;
}

std::vector<RingsData> CommonFunction::RandomRingsData(const CellMap& maps, int currentScore,
                                                       int count, int needRingCount) {
    int empty = GetNullNumInMpas(maps);
    int big = GetBigRingsNumInMaps(maps);
    int small = GetSmallRingsNumInMaps(maps);
    int middle = GetMiddleRingsNumInMaps(maps);
    float pairBig = 1, pairMiddle = 1;
    if (needRingCount == 2) {
        // With two sizes in play, slot 2 gets no weight in single pieces or in pairs.
        big = 0;
        pairBig = 0;
    } else if (needRingCount == 1) {
        // Small rings only: one-ring pieces, since no second size exists to pair with.
        big = middle = 0;
        pairBig = pairMiddle = 0;
        // Zero empty cells make the share 0, below the lowest roll of 1, so the pair branch is
        // never entered. With only the small weight left, its search for a second, different slot
        // would never end.
        empty = 0;
    }
    std::vector<RingsData> result;
    const float cells = static_cast<float>(std::max<std::size_t>(maps.size(), 1));
    for (int i = 0; i < count; ++i) {
        RingsData piece(3);
        // Percentage of cells that are wholly empty: 3 of 9 gives 33.3, so rolls of 1 to 33 make a
        // pair.
        const float share = static_cast<float>(empty) / cells * 100.0f;
        const int roll = Rng().Range(1, 100);
        if (share >= static_cast<float>(roll)) {
            const int slotA = GetRandomIndex(pairBig, pairMiddle, 1);
            int slotB = GetRandomIndex(pairBig, pairMiddle, 1);
            const int colourA = GetColorByScore(currentScore);
            int colourB = GetColorByScore(currentScore);
            // Redrawn once only, so the two rings can still end up the same colour.
            if (colourB == colourA) colourB = GetColorByScore(currentScore);
            while (slotB == slotA) slotB = GetRandomIndex(pairBig, pairMiddle, 1);
            // Each piece dealt lowers the count it drew on, so later pieces in the same batch see
            // a board with less room.
            --empty;
            piece.InsertData(slotA, static_cast<uint8_t>(colourA));
            piece.InsertData(slotB, static_cast<uint8_t>(colourB));
        } else {
            // A single ring favours the size with the most free slots: big 2, middle 3, small 5
            // gives small half the time.
            const int slot = GetRandomIndex(static_cast<float>(big), static_cast<float>(middle),
                                            static_cast<float>(small));
            const int colour = GetColorByScore(currentScore);
            if (slot == 2) {
                --big;
            } else if (slot == 1) {
                --middle;
            } else {
                --small;
            }
            piece.InsertData(slot, static_cast<uint8_t>(colour));
        }
        result.push_back(std::move(piece));
    }
    return result;
}

std::vector<ChessesItem*> CommonFunction::GetRandomIndexs(
    const std::vector<ChessesItem*>& dataList) {
    std::vector<ChessesItem*> picked;
    const int n = Rng().Range(2, 5);
    // A short list cannot give n + 1 distinct cells: it gives all it has.
    std::vector<ChessesItem*> distinct = dataList;
    // std::unique drops only neighbouring repeats, so equal pointers must be sorted together
    // first. The sort is on a copy, and the draws below still use dataList as given.
    host::StableSort(distinct, [](const ChessesItem* a, const ChessesItem* b) { return a < b; });
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const std::size_t want =
        std::min<std::size_t>(static_cast<std::size_t>(n) + 1, distinct.size());
    // Ends because want never exceeds the number of distinct cells. An empty list gives want = 0,
    // so no index is drawn from an empty range.
    while (picked.size() < want) {
        ChessesItem* cell;
        do {
            cell = dataList[static_cast<std::size_t>(
                Rng().Range(0, static_cast<int>(dataList.size())))];
        } while (std::find(picked.begin(), picked.end(), cell) != picked.end());
        picked.push_back(cell);
    }
    return picked;
}
