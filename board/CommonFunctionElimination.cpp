// The elimination search: runs of one colour through a placed cell, in every direction.
#include <algorithm>
#include <array>
#include <cstddef>

#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "host/runtime/Host.h"

namespace {

// The largest board side the search takes: the boards are 3 and 5 cells wide.
constexpr int kMaxSide = 16;

// The board's cells in a flat array by key, read from the map once per search so the runs
// index instead of walking the tree. Keys off the board are left out.
class Grid {
  public:
    Grid(int n, const CommonFunction::CellMap& maps) : n_(n) {
        std::fill_n(cells_.begin(), n * n, nullptr);
        for (auto it = maps.lower_bound(0); it != maps.end() && it->first < n * n; ++it) {
            cells_[static_cast<std::size_t>(it->first)] = it->second;
        }
    }
    ChessesItem* At(int key) const { return cells_[static_cast<std::size_t>(key)]; }
    bool Has(int key) const { return key >= 0 && key < n_ * n_; }

  private:
    int n_;
    std::array<ChessesItem*, kMaxSide * kMaxSide> cells_;
};

// The cells of one line, on the stack: at most a full run on each side and the placed cell.
struct Line {
    std::array<ChessesItem*, 2 * kMaxSide> items;
    int count = 0;
    void push_back(ChessesItem* c) { items[static_cast<std::size_t>(count++)] = c; }
};

// Walks from `pos` by (dx, dy) while the cells hold `color`; the start cell is not examined.
// `cellAt` answers the cell of an on-board key or none; `out` takes the cells in run order.
template <class CellAt, class Out>
void Run(Point pos, int dx, int dy, int n, const CellAt& cellAt, uint8_t color, Out& out) {
    for (;;) {
        pos.X += dx;
        pos.Y += dy;
        if (pos.X < 0 || pos.X >= n || pos.Y < 0 || pos.Y >= n) return;
        ChessesItem* cell = cellAt(pos.X + n * pos.Y);
        if (!cell || !cell->CheckIsHaveColor(color)) return;
        out.push_back(cell);
    }
}

void MapRun(Point pos, int dx, int dy, int n, const CommonFunction::CellMap& maps, uint8_t color,
            std::vector<ChessesItem*>& indexs) {
    const auto cellAt = [&maps](int key) -> ChessesItem* {
        auto it = maps.find(key);
        return it == maps.end() ? nullptr : it->second;
    };
    Run(pos, dx, dy, n, cellAt, color, indexs);
}

struct Direction {
    EliminateDir dir;
    int dx, dy;  // the first run's step; the second run steps the other way
};
const Direction kDirections[] = {
    {EliminateDir::Horizontal, -1, 0},
    {EliminateDir::Vertical, 0, -1},
    {EliminateDir::RightOblique, -1, -1},
    {EliminateDir::LeftOblique, 1, -1},
};

// Whether slot `i` of a piece holds a colour not met at an earlier slot: each distinct non-zero
// colour is searched once, in slot order.
bool FirstOfItsColour(const std::vector<uint8_t>& slots, std::size_t i) {
    const auto at = slots.begin() + static_cast<std::ptrdiff_t>(i);
    return *at != 0 && std::find(slots.begin(), at, *at) == at;
}

// The records of one search, written over what `out` held so a kept result reuses its storage.
class Records {
  public:
    Records(std::vector<EliminateData>& out, std::size_t most) : out_(out), most_(most) {}
    EliminateData& Add(EliminateDir dir, uint8_t colour, ChessesItem* const* cells, int count) {
        if (used_ == out_.size()) {
            if (out_.capacity() == used_) out_.reserve(std::max(most_, used_ + 1));
            out_.emplace_back();
        }
        EliminateData& data = out_[used_++];
        data.Combo = 0;
        data.ChessesItems.assign(cells, cells + count);
        data.Score.clear();
        data.Dir = dir;
        data.EliminateColor = colour;
        data.CurrentScore = 0;
        return data;
    }
    void Finish() { out_.resize(used_); }

  private:
    std::vector<EliminateData>& out_;
    std::size_t most_;
    std::size_t used_ = 0;
};

// The placed cell, or none (with an error line) for a key the board does not have: a caller
// error that must not bring the game down.
ChessesItem* PlacedCell(const Grid& grid, const CommonFunction::CellMap& maps, int key) {
    if (grid.Has(key) && grid.At(key)) return grid.At(key);
    auto it = maps.find(key);
    if (it != maps.end() && it->second) return it->second;
    host::Host::Current().GetLog().Error("Elimination search: no cell with key " +
                                         std::to_string(key));
    return nullptr;
}

// False, with an error line, for a board side the search cannot take.
bool SideFits(int n) {
    if (n > 0 && n <= kMaxSide) return true;
    host::Host::Current().GetLog().Error("Elimination search: no board of side " +
                                         std::to_string(n));
    return false;
}

// The search's frame: for each colour of the piece, calls visit(colour, placed, lineOf), where
// lineOf(direction) answers both runs of that direction through the placed cell, nearest cell
// first on each side. Nothing is visited for a side or a key the board does not have.
template <class Visit>
void ForEachColour(int n, const CommonFunction::CellMap& maps, int key, const RingsData& matchColor,
                   const Visit& visit) {
    if (!SideFits(n)) return;
    const Grid grid(n, maps);
    ChessesItem* placed = PlacedCell(grid, maps, key);
    if (!placed) return;
    const Point pos(key % n, key / n);
    const auto& slots = matchColor.Data();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (!FirstOfItsColour(slots, slot)) continue;
        const uint8_t colour = slots[slot];
        const auto lineOf = [&](const Direction& d) {
            const auto cellAt = [&grid](int k) { return grid.At(k); };
            Line line;
            Run(pos, d.dx, d.dy, n, cellAt, colour, line);
            Run(pos, -d.dx, -d.dy, n, cellAt, colour, line);
            return line;
        };
        visit(colour, placed, lineOf);
    }
}

}  // namespace

std::optional<EliminateData> CommonFunction::CheckEliminateSitu(const ChessesItem& item) {
    const auto& d = item.CurrentData().Data();
    if (d.size() < 3 || d[1] == 0 || d[2] == 0 || d[1] != d[0] || d[2] != d[0]) return std::nullopt;
    EliminateData data;
    data.Dir = EliminateDir::Situ;
    data.EliminateColor = d[0];
    data.Combo = static_cast<int>(d.size());
    data.ChessesItems.push_back(const_cast<ChessesItem*>(&item));
    return data;
}

std::vector<EliminateData> CommonFunction::CheckEliminateAllDir(int MaxMapSize, const CellMap& maps,
                                                                int key,
                                                                const RingsData& matchColor) {
    std::vector<EliminateData> result;
    CheckEliminateAllDir(MaxMapSize, maps, key, matchColor, result);
    return result;
}

void CommonFunction::CheckEliminateAllDir(int MaxMapSize, const CellMap& maps, int key,
                                          const RingsData& matchColor,
                                          std::vector<EliminateData>& result) {
    Records records(result, matchColor.Data().size() * std::size(kDirections));
    ForEachColour(MaxMapSize, maps, key, matchColor,
                  [&](uint8_t colour, ChessesItem* placed, const auto& lineOf) {
                      bool placedAdded = false;
                      for (const Direction& d : kDirections) {
                          Line line = lineOf(d);
                          if (line.count < 2) continue;
                          // The placed cell stands once per colour, at the end of its first line.
                          if (!placedAdded) line.push_back(placed);
                          placedAdded = true;
                          records.Add(d.dir, colour, line.items.data(), line.count);
                      }
                  });
    records.Finish();
}

std::vector<EliminateData> CommonFunction::CheckEliminateAllSides(int MaxMapSize,
                                                                  const CellMap& maps, int key,
                                                                  const RingsData& matchColor) {
    std::vector<EliminateData> result;
    Records records(result, matchColor.Data().size());
    ForEachColour(MaxMapSize, maps, key, matchColor,
                  [&](uint8_t colour, ChessesItem* placed, const auto& lineOf) {
                      // The placed cell first, then the cells of every line of the colour.
                      std::array<ChessesItem*, 1 + std::size(kDirections) * 2 * kMaxSide> cells;
                      cells[0] = placed;
                      int count = 1;
                      int combo = 0;
                      for (const Direction& d : kDirections) {
                          const Line line = lineOf(d);
                          if (line.count < 2) continue;
                          std::copy_n(line.items.begin(), line.count, cells.begin() + count);
                          count += line.count;
                          ++combo;
                      }
                      if (count > 1) {
                          records.Add(EliminateDir::Situ, colour, cells.data(), count).Combo =
                              combo;
                      }
                  });
    records.Finish();
    return result;
}

void CommonFunction::SerchDirLeft(Point pos, int n, const CellMap& maps, uint8_t color,
                                  std::vector<ChessesItem*>& indexs) {
    MapRun(pos, -1, 0, n, maps, color, indexs);
}
void CommonFunction::SerchDirRight(Point pos, int n, const CellMap& maps, uint8_t color,
                                   std::vector<ChessesItem*>& indexs) {
    MapRun(pos, 1, 0, n, maps, color, indexs);
}
void CommonFunction::SerchDirUp(Point pos, int n, const CellMap& maps, uint8_t color,
                                std::vector<ChessesItem*>& indexs) {
    MapRun(pos, 0, -1, n, maps, color, indexs);
}
void CommonFunction::SerchDirDown(Point pos, int n, const CellMap& maps, uint8_t color,
                                  std::vector<ChessesItem*>& indexs) {
    MapRun(pos, 0, 1, n, maps, color, indexs);
}
void CommonFunction::SerchDirRightObliqueUp(Point pos, int n, const CellMap& maps, uint8_t color,
                                            std::vector<ChessesItem*>& indexs) {
    MapRun(pos, -1, -1, n, maps, color, indexs);
}
void CommonFunction::SerchDirRightObliqueDown(Point pos, int n, const CellMap& maps, uint8_t color,
                                              std::vector<ChessesItem*>& indexs) {
    MapRun(pos, 1, 1, n, maps, color, indexs);
}
void CommonFunction::SerchDirLeftObliqueUp(Point pos, int n, const CellMap& maps, uint8_t color,
                                           std::vector<ChessesItem*>& indexs) {
    MapRun(pos, 1, -1, n, maps, color, indexs);
}
void CommonFunction::SerchDirLeftObliqueDown1(Point pos, int n, const CellMap& maps, uint8_t color,
                                              std::vector<ChessesItem*>& indexs) {
    MapRun(pos, -1, 1, n, maps, color, indexs);
}
