// The distance field of a stroked sprite shape, a row at a time (SpriteStrokeField.h).
#include "host/assets/SpriteStrokeField.h"

#include <algorithm>
#include <cmath>

namespace host::raster {

namespace {

// The capsule's distance over n pixels from x, where it is the nearest so far. The three
// arrays are apart (the loop is vectorised only so).
void Nearest(const SpriteShape::Capsule& c, float py, int x, int n, float* __restrict best,
             float* __restrict ex, float* __restrict ey) {
    const float ry = py - c.y0, ryDy = ry * c.dy;
    const float left = c.x0, dx = c.dx, dy = c.dy, invLength2 = c.invLength2;
    for (int k = 0; k < n; ++k) {
        const float rx = static_cast<float>(x + k) + 0.5f - left;
        const float u = Clamp01((rx * dx + ryDy) * invLength2);
        const float qx = rx - u * dx, qy = ry - u * dy;
        const float d2 = qx * qx + qy * qy;
        const uint32_t nearer = d2 < best[k] ? kAll : 0;
        best[k] = std::min(best[k], d2);
        ex[k] = Pick(nearer, qx, ex[k]);
        ey[k] = Pick(nearer, qy, ey[k]);
    }
}

// The pointers are the field's and the run's, apart (the loop is vectorised only so).
void Distances(const float* __restrict best, const float* __restrict ex, const float* __restrict ey,
               int n, float reach2, float a, float grow, float outside, float* __restrict sd,
               float* __restrict gx, float* __restrict gy) {
    for (int i = 0; i < n; ++i) {
        const float d = std::sqrt(best[i]), inv = Inverse(d), inside = d - a - grow;
        const float ux = ex[i] * inv, uy = ey[i] * inv;
        const uint32_t near = best[i] < reach2 ? kAll : 0;
        sd[i] = Pick(near, inside, outside);  // beyond every edge's fade
        gx[i] = Pick(near, ux, 0.0f);
        gy[i] = Pick(near, uy, 0.0f);
    }
}

}  // namespace

void StrokeField::Measure(const SpriteShape& s, float py, float reach, int x0, int x1) {
    const size_t n = static_cast<size_t>(std::max(0, x1 - x0));
    best_.assign(n, reach * reach), ex_.assign(n, 0.0f), ey_.assign(n, 0.0f);
    x0_ = x0;
    for (const SpriteShape::Letter& l : s.letters) {
        if (py < l.y0 - reach || py > l.y1 + reach) continue;
        for (unsigned i = l.first; i < l.end; ++i) {
            const SpriteShape::Capsule& c = s.capsules[i];
            const float y0 = std::min(c.y0, c.y0 + c.dy), y1 = std::max(c.y0, c.y0 + c.dy);
            if (py < y0 - reach || py > y1 + reach) continue;
            // The pixels within reach lie in the capsule's box grown by the reach, and in the
            // disc around its middle that holds it grown so (the narrower for a short piece
            // of a curve).
            const float cx0 = std::min(c.x0, c.x0 + c.dx), cx1 = std::max(c.x0, c.x0 + c.dx);
            const float mx = c.x0 + c.dx / 2, my = py - (c.y0 + c.dy / 2);
            const float disc = reach + std::sqrt(c.dx * c.dx + c.dy * c.dy) / 2 + 1;
            if (std::fabs(my) >= disc) continue;
            const float across = std::sqrt(disc * disc - my * my);
            const int from = std::max({x0, static_cast<int>(std::floor(cx0 - reach)),
                                       static_cast<int>(std::floor(mx - across))});
            const int to = std::min({x1, static_cast<int>(std::ceil(cx1 + reach)) + 1,
                                     static_cast<int>(std::ceil(mx + across)) + 1});
            if (from < to)
                Nearest(c, py, from, to - from, best_.data() + (from - x0),
                        ex_.data() + (from - x0), ey_.data() + (from - x0));
        }
    }
}

void StrokeField::Read(const SpriteShape& s, float reach, int x, int n, Run& run) const {
    const size_t at = static_cast<size_t>(x - x0_);
    Distances(best_.data() + at, ex_.data() + at, ey_.data() + at, n, reach * reach, s.a, s.grow,
              s.soft / 2 + 1, run.sd.data(), run.gx.data(), run.gy.data());
}

}  // namespace host::raster
