// The distance field of a stroked sprite shape, a row at a time (SpriteStrokeField.h).
#include "host/assets/SpriteStrokeField.h"

#include <algorithm>
#include <cmath>

namespace host::raster {

namespace {

// The pixels across and the rows down a capsule's nearness is bounded over at once.
constexpr int kBlock = 8, kBand = 8;
// Room for rounding between a bound and the distances measured against it.
constexpr float kSlack = 1.0f / 64;
// Half the diagonal of a tile's pixel centres, seven pixels apart across and down, rounded up.
constexpr float kHalfDiagonal = 4.95f;
static_assert(kBlock == 8 && kBand == 8, "kHalfDiagonal is a tile of 8 by 8's");

// Clamp01 spelt as a maximum and a minimum (the same value for every finite input, but for a
// zero's sign), which the compiler turns into one instruction each.
inline float ClampUnit(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

// The capsule's distance over n pixels from x, where it is the nearest so far, with the offset to
// it if asked. The three arrays are apart (the loop is vectorised only so).
template <bool kOffsets>
void Nearest(const SpriteShape::Capsule& c, float py, int x, int n, float* __restrict best,
             float* __restrict ex, float* __restrict ey) {
    const float ry = py - c.y0, ryDy = ry * c.dy;
    const float left = c.x0, dx = c.dx, dy = c.dy, invLength2 = c.invLength2;
    for (int k = 0; k < n; ++k) {
        const float rx = static_cast<float>(x + k) + 0.5f - left;
        const float u = ClampUnit((rx * dx + ryDy) * invLength2);
        const float qx = rx - u * dx, qy = ry - u * dy;
        const float d2 = qx * qx + qy * qy;
        if constexpr (kOffsets) {
            const uint32_t nearer = d2 < best[k] ? kAll : 0;
            ex[k] = Pick(nearer, qx, ex[k]);
            ey[k] = Pick(nearer, qy, ey[k]);
        }
        best[k] = std::min(best[k], d2);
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

// The same without the directions, for shapes that are not shaded.
void SignedDistances(const float* __restrict best, int n, float reach2, float a, float grow,
                     float outside, float* __restrict sd) {
    for (int i = 0; i < n; ++i) {
        const float inside = std::sqrt(best[i]) - a - grow;
        sd[i] = Pick(best[i] < reach2 ? kAll : 0, inside, outside);
    }
}

// The squared distance from a point to the capsule's spine.
float Distance2(const SpriteShape::Capsule& c, float px, float py) {
    const float rx = px - c.x0, ry = py - c.y0;
    const float u = ClampUnit((rx * c.dx + ry * c.dy) * c.invLength2);
    const float qx = rx - u * c.dx, qy = ry - u * c.dy;
    return qx * qx + qy * qy;
}

}  // namespace

// For each capsule near the band, the blocks it can be the nearest in. Every pixel of a tile (a
// block over the band's rows) lies within half the tile's diagonal of its middle, so no pixel
// there is farther from its nearest spine than the nearest spine to the middle plus that; a
// capsule that stays beyond this over the whole tile (by the gap between their boxes, or by its
// distance to the middle less the half diagonal) is never the nearest there.
void StrokeField::Prepare(const SpriteShape& s, int band, float reach, int blocks) {
    const float top = static_cast<float>(band * kBand) + 0.5f, bottom = top + (kBand - 1);
    const float reach2 = reach * reach;
    bound_.assign(static_cast<size_t>(blocks), reach);
    near_.clear();
    for (const SpriteShape::Letter& l : s.letters) {
        if (bottom < l.y0 - reach || top > l.y1 + reach) continue;
        for (unsigned i = l.first; i < l.end; ++i) {
            const SpriteShape::Capsule& c = s.capsules[i];
            const float y0 = std::min(c.y0, c.y0 + c.dy), y1 = std::max(c.y0, c.y0 + c.dy);
            if (bottom < y0 - reach || top > y1 + reach) continue;
            const float x0 = std::min(c.x0, c.x0 + c.dx), x1 = std::max(c.x0, c.x0 + c.dx);
            const float gapY = std::max({0.0f, y0 - bottom, top - y1});
            const int first = std::max(0, static_cast<int>(std::floor(x0 - reach)) - x0_) / kBlock;
            const int last =
                std::min(blocks - 1, (static_cast<int>(std::ceil(x1 + reach)) - x0_) / kBlock);
            for (int b = first; b <= last; ++b) {
                const float left = static_cast<float>(x0_ + b * kBlock) + 0.5f;
                const float right = left + (kBlock - 1);
                const float gapX = std::max({0.0f, x0 - right, left - x1});
                const float gap2 = gapX * gapX + gapY * gapY;
                if (gap2 > reach2) continue;
                // Every pixel of the tile is within half its diagonal of its middle.
                const float middle =
                    std::sqrt(Distance2(c, (left + right) / 2, (top + bottom) / 2));
                float& bound = bound_[static_cast<size_t>(b)];
                bound = std::min(bound, middle + kHalfDiagonal);
                const float nearest = std::max(std::sqrt(gap2), middle - kHalfDiagonal);
                pairs_.push_back({i, b, nearest});
            }
        }
    }
    for (const Pair& p : pairs_) {
        if (p.nearest > bound_[static_cast<size_t>(p.block)] + kSlack) continue;
        if (!near_.empty() && near_.back().capsule == p.capsule && near_.back().to == p.block) {
            ++near_.back().to;
            continue;
        }
        const SpriteShape::Capsule& c = s.capsules[p.capsule];
        const float y0 = std::min(c.y0, c.y0 + c.dy), y1 = std::max(c.y0, c.y0 + c.dy);
        near_.push_back({p.capsule, p.block, p.block + 1, y0 - reach, y1 + reach});
    }
    pairs_.clear();
}

// The runs of blocks some capsule was measured in (their pixels beyond reach are read as
// outside), a block's gap between two closed, since a run costs more than a block to draw.
void StrokeField::FindCovered() {
    covered_.clear();
    const int blocks = static_cast<int>(touched_.size());
    for (int b = 0; b < blocks;) {
        while (b < blocks && !touched_[static_cast<size_t>(b)]) ++b;
        if (b == blocks) break;
        const int from = b;
        while (b < blocks && (touched_[static_cast<size_t>(b)] ||
                              (b + 1 < blocks && touched_[static_cast<size_t>(b) + 1]))) {
            ++b;
        }
        covered_.emplace_back(x0_ + from * kBlock, std::min(x1_, x0_ + b * kBlock));
    }
}

void StrokeField::Measure(const SpriteShape& s, float py, float reach, int x0, int x1,
                          bool offsets) {
    const int blocks = (std::max(0, x1 - x0) + kBlock - 1) / kBlock;
    const size_t n = static_cast<size_t>(blocks * kBlock);  // whole blocks, past x1 if need be
    const int band = static_cast<int>(std::floor(py)) / kBand;
    if (&s != shape_ || band != band_ || reach != reach_ || x0 != x0_ || x1 != x1_) {
        shape_ = &s, band_ = band, reach_ = reach, x0_ = x0, x1_ = x1;
        Prepare(s, band, reach, blocks);
    }
    best_.assign(n, reach * reach);
    if (offsets) ex_.assign(n, 0.0f), ey_.assign(n, 0.0f);
    touched_.assign(static_cast<size_t>(blocks), 0);
    offsets_ = offsets;
    // Blocks are measured whole: a pixel beyond the capsule's reach is farther than the field's
    // reach, so measuring it changes nothing, and the loop runs on whole vectors.
    for (const Near& r : near_) {
        if (py < r.y0 || py > r.y1) continue;
        std::fill(touched_.begin() + r.from, touched_.begin() + r.to, 1);
        const SpriteShape::Capsule& c = s.capsules[r.capsule];
        const size_t at = static_cast<size_t>(r.from * kBlock);
        const int x = x0 + r.from * kBlock, count = (r.to - r.from) * kBlock;
        if (offsets) {
            Nearest<true>(c, py, x, count, best_.data() + at, ex_.data() + at, ey_.data() + at);
        } else {
            Nearest<false>(c, py, x, count, best_.data() + at, nullptr, nullptr);
        }
    }
    FindCovered();
}

void StrokeField::Read(const SpriteShape& s, float reach, int x, int n, Run& run) const {
    const size_t at = static_cast<size_t>(x - x0_);
    const float outside = s.soft / 2 + 1;
    if (!offsets_) {
        return SignedDistances(best_.data() + at, n, reach * reach, s.a, s.grow, outside,
                               run.sd.data());
    }
    Distances(best_.data() + at, ex_.data() + at, ey_.data() + at, n, reach * reach, s.a, s.grow,
              outside, run.sd.data(), run.gx.data(), run.gy.data());
}

}  // namespace host::raster
