// The distance field of a stroked sprite shape, a row at a time, for the sprite rasterizer.
#pragma once

#include <utility>
#include <vector>

#include "host/assets/SpriteRuns.h"

namespace host::raster {

// The squared distance from each pixel of a row to the nearest spine of a stroked shape, and the
// offset to it (only if `offsets`: shading alone reads it), within `reach`: the capsules are
// visited one by one over the few pixels each can be near, in the shape's order, the first of
// equal distances keeping the pixel. Capsules are chosen for a band of rows at a time, each over
// only the blocks of pixels it can be the nearest in.
class StrokeField {
  public:
    // Measures the row at `py` over the pixels [x0, x1).
    void Measure(const SpriteShape& s, float py, float reach, int x0, int x1, bool offsets);
    // Runs [from, to) of the measured row, in order, that hold every pixel within reach of a
    // spine: beyond them no shape of the field covers anything.
    const std::vector<std::pair<int, int>>& Covered() const { return covered_; }
    // The shape's distances over [x, x + n), which must lie within the measured row; `reach` is
    // the shape's own, no farther than the field's.
    void Read(const SpriteShape& s, float reach, int x, int n, Run& run) const;

  private:
    // A run of blocks [from, to) one capsule can be the nearest in, over the band's rows where
    // it is within reach, [y0, y1].
    struct Near {
        unsigned capsule;
        int from, to;
        float y0, y1;
    };
    // A capsule near a block, and how near it can come to the block's tile.
    struct Pair {
        unsigned capsule;
        int block;
        float nearest;
    };
    void Prepare(const SpriteShape& s, int band, float reach, int blocks);
    void FindCovered();

    std::vector<float> best_, ex_, ey_;
    std::vector<Near> near_;              // for the band of rows prepared, in the shape's order
    std::vector<Pair> pairs_;             // gathered while preparing
    std::vector<float> bound_;            // per block: no capsule farther can be the nearest
    std::vector<unsigned char> touched_;  // per block: whether a capsule was measured in it
    std::vector<std::pair<int, int>> covered_;
    const SpriteShape* shape_ = nullptr;
    int band_ = -1, x0_ = 0, x1_ = 0;
    float reach_ = -1;
    bool offsets_ = false;
};

}  // namespace host::raster
