#pragma once

#include "board/RingColor.h"
#include "host/DrawList.h"

// Shared rules of the game, as static operations. Each group lives in the folder of its subject;
// this part holds the colour lookups.
class CommonFunction {
  public:
    static host::Color GetColorByRingsType(RingColor color);
    // The RingColor number of a palette index in the active palette (colour-blind or not).
    static int GetColorByIndex(int index);
    static host::Color GetColorByModeAndIndex(int index);
    static int GetColorCountByScore(int score);
    static int GetColorByScore(int score);
};
