// The sprite rasterizer's steps over a run of one row (SpriteRuns.h).
#include "host/assets/SpriteRuns.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace host::raster {

void MeasureRound(const SpriteShape& s, int x, int n, float py, Run& run) {
    const float dy = py - s.cy;
    const bool ring = s.kind == SpriteShape::Kind::Ring;
    const float mid = (s.a + s.b) / 2, half = (s.a - s.b) / 2 + s.grow;
    const float cx = s.cx, radius = s.a, grow = s.grow;
    float* sd = run.sd.data();
    float* gx = run.gx.data();
    float* gy = run.gy.data();
    for (int i = 0; i < n; ++i) {
        const float dx = static_cast<float>(x + i) + 0.5f - cx;
        const float d = std::sqrt(dx * dx + dy * dy), inv = Inverse(d);
        const float side = !ring || d >= mid ? 1.0f : -1.0f;
        sd[i] = ring ? std::fabs(d - mid) - half : d - radius - grow;
        gx[i] = dx * inv * side;
        gy[i] = dy * inv * side;
    }
}

void MeasureRect(const SpriteShape& s, int x, int n, float py, Run& run) {
    const float dy = py - s.cy;
    const float qy = std::fabs(dy) - (s.b - s.corner);
    const float sy = dy >= 0 ? 1.0f : -1.0f, oy = std::max(qy, 0.0f);
    const float cx = s.cx, inner = s.a - s.corner, corner = s.corner, grow = s.grow;
    float* sd = run.sd.data();
    float* gx = run.gx.data();
    float* gy = run.gy.data();
    for (int i = 0; i < n; ++i) {
        const float dx = static_cast<float>(x + i) + 0.5f - cx;
        const float qx = std::fabs(dx) - inner;
        const float sx = dx >= 0 ? 1.0f : -1.0f;
        // Outside the inner box the nearest edge is a corner's arc (or a side, seen from it).
        const float ox = std::max(qx, 0.0f);
        const uint32_t out = (qx > 0 ? kAll : 0) | (qy > 0 ? kAll : 0);
        const uint32_t across = qx > qy ? kAll : 0;
        const float len = std::sqrt(ox * ox + oy * oy), safe = Pick(out, len, 1.0f);
        const float arc = len - corner - grow, side = Pick(across, qx, qy) - corner - grow;
        const float ux = sx * ox / safe, uy = sy * oy / safe;
        sd[i] = Pick(out, arc, side);
        gx[i] = Pick(out, ux, Pick(across, sx, 0.0f));
        gy[i] = Pick(out, uy, Pick(across, 0.0f, sy));
    }
}

// Coverage ramps across `soft` pixels centred on the edge; a wide ramp is eased so soft shadows
// have no visible rim.
void Cover(const SpriteShape& s, int n, Run& run) {
    const float invSoft = 1 / s.soft;
    const float* sd = run.sd.data();
    float* cover = run.cover.data();
    for (int i = 0; i < n; ++i) cover[i] = std::clamp(0.5f - sd[i] * invSoft, 0.0f, 1.0f);
    if (s.soft <= 1) return;
    for (int i = 0; i < n; ++i) cover[i] = cover[i] * cover[i] * (3 - 2 * cover[i]);
}

bool Flat(const SpriteShape& s) {
    return s.paint == SpriteShape::Paint::Fill || s.stops.size() == 1;
}

// Whether the paint is one colour along each row: flat, or a gradient running straight down.
bool FlatAlongRows(const SpriteShape& s) {
    return Flat(s) || (s.paint == SpriteShape::Paint::Linear && s.gx1 == s.gx0);
}

void Paint(const SpriteShape& s, int x, int n, float py, Run& run) {
    if (Flat(s)) {
        for (int c = 0; c < 4; ++c) std::fill_n(run.rgba[c].data(), n, s.stops[0].rgba[c]);
        return;
    }
    float* t = run.t.data();
    if (s.paint == SpriteShape::Paint::Linear) {
        const float vx = s.gx1 - s.gx0, vy = s.gy1 - s.gy0;
        const float along = (py - s.gy0) * vy, length2 = vx * vx + vy * vy;
        const float x0 = s.gx0;
        for (int i = 0; i < n; ++i) {
            t[i] = ((static_cast<float>(x + i) + 0.5f - x0) * vx + along) / length2;
        }
    } else {
        const float dy = py - s.gy0, cx = s.gx0, radius = s.gx1;
        for (int i = 0; i < n; ++i) {
            const float dx = static_cast<float>(x + i) + 0.5f - cx;
            t[i] = std::sqrt(dx * dx + dy * dy) / radius;
        }
    }
    // Each pixel takes the last stop at or before its t (stops are in order), blended toward the
    // next; stop by stop, each pass paints the pixels that fall to it.
    float* r = run.rgba[0].data();
    float* g = run.rgba[1].data();
    float* b = run.rgba[2].data();
    float* a = run.rgba[3].data();
    const size_t last = s.stops.size() - 1;
    for (size_t k = 0; k <= last; ++k) {
        const SpriteShape::Stop& lo = s.stops[k];
        const SpriteShape::Stop& hi = s.stops[std::min(k + 1, last)];
        const uint32_t first = k == 0 ? kAll : 0, final = k == last ? kAll : 0;
        const float span = hi.at - lo.at;
        const bool ramp = span > 1e-6f;
        const float divisor = ramp ? span : 1.0f;
        // Interpolate premultiplied, so a stop fading to clear does not drag in its colour.
        const float a0 = lo.rgba[3], da = hi.rgba[3] - lo.rgba[3];
        float p0[3], dp[3];
        for (int c = 0; c < 3; ++c) {
            p0[c] = lo.rgba[c] * lo.rgba[3];
            dp[c] = hi.rgba[c] * hi.rgba[3] - lo.rgba[c] * lo.rgba[3];
        }
        const float loAt = lo.at, hiAt = hi.at, lr = lo.rgba[0], lg = lo.rgba[1], lb = lo.rgba[2];
        for (int i = 0; i < n; ++i) {
            // A t that is no number falls to the first stop, as no stop is at or before it.
            const float ti = t[i];
            const uint32_t here =
                (first | (loAt <= ti ? kAll : 0)) & (final | (hiAt <= ti ? 0 : kAll));
            const float along = Clamp01((ti - loAt) / divisor), f = ramp ? along : 0.0f;
            const float alpha = a0 + da * f;
            const uint32_t solid = alpha > 1e-6f ? kAll : 0;
            const float safe = Pick(solid, alpha, 1.0f);
            const float pr = (p0[0] + dp[0] * f) / safe, pg = (p0[1] + dp[1] * f) / safe;
            const float pb = (p0[2] + dp[2] * f) / safe;
            r[i] = Pick(here, Pick(solid, pr, lr), r[i]);
            g[i] = Pick(here, Pick(solid, pg, lg), g[i]);
            b[i] = Pick(here, Pick(solid, pb, lb), b[i]);
            a[i] = Pick(here, alpha, a[i]);
        }
    }
}

// Lights the surface the shape would have if its edge band were rounded over by `bevel` pixels.
// The pointers are the run's, apart (the loop is vectorised only so).
void Shade(const SpriteShape& s, int n, const float* __restrict sd, const float* __restrict gx,
           const float* __restrict gy, float* __restrict r, float* __restrict g,
           float* __restrict b) {
    const float bevel = s.bevel, lx = s.light[0], ly = s.light[1], lz = s.light[2];
    const float hx = s.half[0], hy = s.half[1], hz = s.half[2], shininess = s.shininess;
    const float specular = s.specular, ambient = s.ambient, diffuse = s.diffuse;
    for (int i = 0; i < n; ++i) {
        const float q = Clamp01(1.0f + sd[i] / bevel);
        const float nx = gx[i] * q, ny = gy[i] * q, nz = std::sqrt(std::max(0.0f, 1 - q * q));
        const float lambert = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        const float blinn = std::max(0.0f, nx * hx + ny * hy + nz * hz);
        // pow(blinn, shininess) near the highlight, as (1 - n (1 - x) / 8)^8: three squarings.
        float p = std::max(0.0f, 1 - shininess * (1 - blinn) * 0.125f);
        p *= p, p *= p, p *= p;
        const float gloss = specular * p;
        const float k = ambient + diffuse * lambert;
        r[i] = std::min(1.0f, r[i] * k + gloss);
        g[i] = std::min(1.0f, g[i] * k + gloss);
        b[i] = std::min(1.0f, b[i] * k + gloss);
    }
}

// A flat colour over the premultiplied canvas planes, from pixel `at` of their row.
void BlendFlat(const SpriteShape& s, const float c[4], int n, const Run& run,
               float* const planes[4], size_t at) {
    const float* cover = run.cover.data();
    float* r = planes[0] + at;
    float* g = planes[1] + at;
    float* b = planes[2] + at;
    float* alpha = planes[3] + at;
    const float cr = c[0], cg = c[1], cb = c[2], ca = c[3], opacity = s.opacity;
    for (int i = 0; i < n; ++i) {
        const float a = ca * cover[i] * opacity;
        r[i] = cr * a + r[i] * (1 - a);
        g[i] = cg * a + g[i] * (1 - a);
        b[i] = cb * a + b[i] * (1 - a);
        alpha[i] = a + alpha[i] * (1 - a);
    }
}

void BlendSolid(const SpriteShape& s, const float c[4], int n, float* const planes[4], size_t at) {
    float* r = planes[0] + at;
    float* g = planes[1] + at;
    float* b = planes[2] + at;
    float* alpha = planes[3] + at;
    const float cr = c[0], cg = c[1], cb = c[2], a = c[3] * 1.0f * s.opacity;  // cover 1
    for (int i = 0; i < n; ++i) {
        r[i] = cr * a + r[i] * (1 - a);
        g[i] = cg * a + g[i] * (1 - a);
        b[i] = cb * a + b[i] * (1 - a);
        alpha[i] = a + alpha[i] * (1 - a);
    }
}

// The run's paint over the premultiplied canvas planes, from pixel `at` of their row.
void Blend(const SpriteShape& s, int n, const Run& run, float* const planes[4], size_t at) {
    const float* cover = run.cover.data();
    float* r = planes[0] + at;
    float* g = planes[1] + at;
    float* b = planes[2] + at;
    float* alpha = planes[3] + at;
    const float* pr = run.rgba[0].data();
    const float* pg = run.rgba[1].data();
    const float* pb = run.rgba[2].data();
    const float* pa = run.rgba[3].data();
    const float opacity = s.opacity;
    for (int i = 0; i < n; ++i) {
        const float a = pa[i] * cover[i] * opacity;
        r[i] = pr[i] * a + r[i] * (1 - a);
        g[i] = pg[i] * a + g[i] * (1 - a);
        b[i] = pb[i] * a + b[i] * (1 - a);
        alpha[i] = a + alpha[i] * (1 - a);
    }
}

// A row of premultiplied planes as straight RGBA bytes, each pixel's four in one word laid out as
// the image holds them, the planes left clear for the next row. A pixel that rounds to clear
// stays all zero.
void ToBytes(float* __restrict r, float* __restrict g, float* __restrict b, float* __restrict a,
             int n, uint32_t* __restrict out) {
    constexpr bool little = std::endian::native == std::endian::little;
    constexpr int shift[4] = {little ? 0 : 24, little ? 8 : 16, little ? 16 : 8, little ? 24 : 0};
    for (int x = 0; x < n; ++x) {
        const float opaque = std::min(a[x], 1.0f);
        const auto alpha = static_cast<uint32_t>(static_cast<int32_t>(opaque * 255 + 0.5f));
        const uint32_t some = alpha != 0 ? kAll : 0;
        const float safe = Pick(some, opaque, 1.0f);
        // Clamped by selects on the fraction's bits: as compared values, the compiler turns the
        // clamp into selects among the converted levels, a third more work.
        const auto level = [safe](float c) {
            float v = c / safe;
            v = Pick(v > 0.0f ? kAll : 0, v, 0.0f);
            v = Pick(v < 1.0f ? kAll : 0, v, 1.0f);
            return static_cast<uint32_t>(static_cast<int32_t>(v * 255 + 0.5f));
        };
        const uint32_t rgb =
            level(r[x]) << shift[0] | level(g[x]) << shift[1] | level(b[x]) << shift[2];
        out[x] = (rgb & some) | alpha << shift[3];
        r[x] = 0, g[x] = 0, b[x] = 0, a[x] = 0;
    }
}

}  // namespace host::raster
