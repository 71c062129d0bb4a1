// EliminateData: what one elimination removes; Point and the elimination directions.
#pragma once

#include <cstdint>
#include <vector>

class ChessesItem;

class Point {
  public:
    Point(int x, int y) : X(x), Y(y) {}
    int X;
    int Y;
};

enum class EliminateDir {
    Situ = 0,
    Horizontal = 1,
    Vertical = 2,
    LeftOblique = 3,
    RightOblique = 4
};

// What one elimination removes: the cells, in clearing order, and the colour.
class EliminateData {
  public:
    int Combo = 0;
    std::vector<ChessesItem*> ChessesItems;
    std::vector<int> Score;
    EliminateDir Dir = EliminateDir::Situ;
    uint8_t EliminateColor = 0;
    int CurrentScore = 0;
};
