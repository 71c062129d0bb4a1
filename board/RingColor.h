// RingColor: the ring colours the palettes choose from.
#pragma once

#include <cstdint>

enum class RingColor : uint8_t {
    Clear = 0,
    Red = 1,
    Green = 2,
    Yellow = 3,
    Blue = 4,
    Orange = 5,
    Pink = 6,
    Purple = 7,
    Cyan = 8,
    DarkRed = 9,
    BlackishGreen = 10,
    DarkPink = 11,
    White = 12,
    YolkYellow = 13,
};
