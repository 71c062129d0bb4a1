#pragma once

#include <map>
#include <string>
#include <vector>

class BoardModeUI;

namespace reliability {

// What a board holds, in a form two games can be compared by: each cell's rings by its key, the
// tray's pieces, the running values.
struct BoardState {
    std::map<int, std::vector<int>> cells;
    std::vector<std::vector<int>> tray;  // a spent piece reads as empty
    int score = 0;
    int combo = 0;

    bool operator==(const BoardState&) const = default;
    std::string Describe() const;
};

BoardState ReadBoard(const BoardModeUI& board);

// The invariants of a settled board, one line per fault: ring values 0 to 8, score and counts not
// negative, and each cell's pictures showing exactly the rings its data holds.
std::vector<std::string> CheckBoard(const BoardModeUI& board);

}  // namespace reliability
