#include <algorithm>

#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "host/Host.h"

namespace {

// Walks from `pos` by (dx, dy) while the cells hold `color`; the start cell is not examined.
void Run(Point pos, int dx, int dy, int n, const CommonFunction::CellMap& maps, uint8_t color,
         std::vector<ChessesItem*>& indexs) {
    for (;;) {
        pos.X += dx;
        pos.Y += dy;
        if (pos.X < 0 || pos.X >= n || pos.Y < 0 || pos.Y >= n) return;
        auto it = maps.find(pos.X + n * pos.Y);
        if (it == maps.end() || !it->second || !it->second->CheckIsHaveColor(color)) return;
        indexs.push_back(it->second);
    }
}

// The distinct non-zero colours of a piece, in slot order.
std::vector<uint8_t> ColoursOf(const RingsData& matchColor) {
    std::vector<uint8_t> colours;
    for (uint8_t c : matchColor.Data()) {
        if (c != 0 && std::find(colours.begin(), colours.end(), c) == colours.end()) {
            colours.push_back(c);
        }
    }
    return colours;
}

using Search = void (*)(Point, int, const CommonFunction::CellMap&, uint8_t,
                        std::vector<ChessesItem*>&);
struct Direction {
    EliminateDir dir;
    Search first, second;
};
const Direction kDirections[] = {
    {EliminateDir::Horizontal, &CommonFunction::SerchDirLeft, &CommonFunction::SerchDirRight},
    {EliminateDir::Vertical, &CommonFunction::SerchDirUp, &CommonFunction::SerchDirDown},
    {EliminateDir::RightOblique, &CommonFunction::SerchDirRightObliqueUp,
     &CommonFunction::SerchDirRightObliqueDown},
    {EliminateDir::LeftOblique, &CommonFunction::SerchDirLeftObliqueUp,
     &CommonFunction::SerchDirLeftObliqueDown1},
};

// The placed cell, or none (with an error line) for a key the board does not have: a caller
// error that must not bring the game down.
ChessesItem* PlacedCell(const CommonFunction::CellMap& maps, int key) {
    auto it = maps.find(key);
    if (it != maps.end() && it->second) return it->second;
    host::Host::Current().GetLog().Error("Elimination search: no cell with key " +
                                         std::to_string(key));
    return nullptr;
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
    ChessesItem* placed = PlacedCell(maps, key);
    if (!placed || MaxMapSize <= 0) return result;
    const Point pos(key % MaxMapSize, key / MaxMapSize);
    for (uint8_t colour : ColoursOf(matchColor)) {
        bool placedAdded = false;
        for (const Direction& d : kDirections) {
            std::vector<ChessesItem*> cells;
            d.first(pos, MaxMapSize, maps, colour, cells);
            d.second(pos, MaxMapSize, maps, colour, cells);
            if (cells.size() < 2) continue;
            // The placed cell stands once per colour, at the end of its first line.
            if (!placedAdded) cells.push_back(placed);
            placedAdded = true;
            EliminateData data;
            data.ChessesItems = std::move(cells);
            data.Dir = d.dir;
            data.EliminateColor = colour;
            result.push_back(std::move(data));
        }
    }
    return result;
}

std::vector<EliminateData> CommonFunction::CheckEliminateAllSides(int MaxMapSize,
                                                                  const CellMap& maps, int key,
                                                                  const RingsData& matchColor) {
    std::vector<EliminateData> result;
    ChessesItem* placed = PlacedCell(maps, key);
    if (!placed || MaxMapSize <= 0) return result;
    const Point pos(key % MaxMapSize, key / MaxMapSize);
    for (uint8_t colour : ColoursOf(matchColor)) {
        EliminateData data;
        data.EliminateColor = colour;
        data.ChessesItems.push_back(placed);
        for (const Direction& d : kDirections) {
            std::vector<ChessesItem*> cells;
            d.first(pos, MaxMapSize, maps, colour, cells);
            d.second(pos, MaxMapSize, maps, colour, cells);
            if (cells.size() < 2) continue;
            data.ChessesItems.insert(data.ChessesItems.end(), cells.begin(), cells.end());
            ++data.Combo;
        }
        if (data.ChessesItems.size() > 1) result.push_back(std::move(data));
    }
    return result;
}

void CommonFunction::SerchDirLeft(Point pos, int n, const CellMap& maps, uint8_t color,
                                  std::vector<ChessesItem*>& indexs) {
    Run(pos, -1, 0, n, maps, color, indexs);
}
void CommonFunction::SerchDirRight(Point pos, int n, const CellMap& maps, uint8_t color,
                                   std::vector<ChessesItem*>& indexs) {
    Run(pos, 1, 0, n, maps, color, indexs);
}
void CommonFunction::SerchDirUp(Point pos, int n, const CellMap& maps, uint8_t color,
                                std::vector<ChessesItem*>& indexs) {
    Run(pos, 0, -1, n, maps, color, indexs);
}
void CommonFunction::SerchDirDown(Point pos, int n, const CellMap& maps, uint8_t color,
                                  std::vector<ChessesItem*>& indexs) {
    Run(pos, 0, 1, n, maps, color, indexs);
}
void CommonFunction::SerchDirRightObliqueUp(Point pos, int n, const CellMap& maps, uint8_t color,
                                            std::vector<ChessesItem*>& indexs) {
    Run(pos, -1, -1, n, maps, color, indexs);
}
void CommonFunction::SerchDirRightObliqueDown(Point pos, int n, const CellMap& maps, uint8_t color,
                                              std::vector<ChessesItem*>& indexs) {
    Run(pos, 1, 1, n, maps, color, indexs);
}
void CommonFunction::SerchDirLeftObliqueUp(Point pos, int n, const CellMap& maps, uint8_t color,
                                           std::vector<ChessesItem*>& indexs) {
    Run(pos, 1, -1, n, maps, color, indexs);
}
void CommonFunction::SerchDirLeftObliqueDown1(Point pos, int n, const CellMap& maps, uint8_t color,
                                              std::vector<ChessesItem*>& indexs) {
    Run(pos, -1, 1, n, maps, color, indexs);
}
