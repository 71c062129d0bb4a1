// The distance field of a stroked sprite shape, a row at a time, for the sprite rasterizer.
#pragma once

#include <vector>

#include "host/assets/SpriteRuns.h"

namespace host::raster {

// The squared distance from each pixel of a row to the nearest spine of a stroked shape, and the
// offset to it, within `reach`: the capsules are visited one by one over the few pixels each can
// be near, in the shape's order, the first of equal distances keeping the pixel.
class StrokeField {
  public:
    // Measures the row at `py` over the pixels [x0, x1).
    void Measure(const SpriteShape& s, float py, float reach, int x0, int x1);
    // The shape's distances over [x, x + n), which must lie within the measured row; `reach` is
    // the shape's own, no farther than the field's.
    void Read(const SpriteShape& s, float reach, int x, int n, Run& run) const;

  private:
    std::vector<float> best_, ex_, ey_;
    int x0_ = 0;
};

}  // namespace host::raster
