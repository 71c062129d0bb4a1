// Our own stroke font for word art in sprites: capitals, digits and a little punctuation.
#pragma once

#include <vector>

namespace host {

// Our own stroke font for word art in sprites: capitals, digits and a little punctuation. Each
// glyph is a handful of polylines (arcs already cut into short pieces) on a grid whose capitals
// run from y = 0 at the top to y = kStrokeFontCapHeight at the baseline, y down; the sprite
// rasterizer draws every piece as a round-capped stroke.
struct StrokeGlyph {
    struct Segment {
        float x0, y0, x1, y1;  // a dot has both ends alike
    };
    float width = 0;  // across the spines, in grid units; 0 for a single upright
    std::vector<Segment> segments;
};

inline constexpr float kStrokeFontCapHeight = 6;

// The glyph drawn for `c`; nullptr when the font has none (lower case included).
const StrokeGlyph* FindStrokeGlyph(char c);

// What the font draws, for messages and documentation.
const char* StrokeFontCoverage();

}  // namespace host
