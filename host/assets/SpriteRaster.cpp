// The drawing half of the sprite book: resolved shapes to pixels, a row at a time.
//
// Each step (measure, cover, paint, shade, blend) is a loop over a run of a row with no branch
// inside, so the compiler turns it into vector code (this file is built with -fno-math-errno,
// which lets a square root be vectorised; no other flag changes its arithmetic). A value that
// must not be computed (a division by nothing) is given a harmless operand, then left unused.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/assets/SpriteSynth.h"

namespace host {

namespace {

// The per-pixel values of one run of a row.
struct Run {
    std::vector<float> sd;      // signed distance to the edge, negative inside
    std::vector<float> gx, gy;  // unit direction away from the nearest edge's inside
    std::vector<float> cover, t;
    std::vector<float> rgba[4];  // the paint, straight
    void Fit(size_t n) {
        if (sd.size() >= n) return;
        for (auto* v : {&sd, &gx, &gy, &cover, &t, &rgba[0], &rgba[1], &rgba[2], &rgba[3]}) {
            v->resize(n);
        }
    }
};

float Clamp01(float v) {
    return v < 0 ? 0.0f : 1 < v ? 1.0f : v;
}

// a where the mask is all ones, b where it is zero: a select the compiler does not take for a
// branch around a store, and whose mask comes straight from a vector comparison.
constexpr uint32_t kAll = ~0u;
float Pick(uint32_t mask, float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x), std::memcpy(&y, &b, sizeof y);
    const uint32_t bits = (x & mask) | (y & ~mask);
    float picked;
    std::memcpy(&picked, &bits, sizeof picked);
    return picked;
}

// 1 / d, or 0 where d is too small to give a direction.
float Inverse(float d) {
    const bool some = d > 1e-6f;
    const float inv = 1 / (some ? d : 1.0f);
    return some ? inv : 0.0f;
}

// How far the covered band reaches beyond a stroked shape's spines.
float StrokeReach(const SpriteShape& s) {
    return std::max(0.0f, s.a + s.grow) + s.soft / 2 + 1;
}

// The squared distance from each pixel of a row to the nearest spine of a stroked shape, and the
// offset to it, within `reach`: the capsules are visited one by one over the few pixels each can
// be near, in the shape's order, the first of equal distances keeping the pixel.
class StrokeField {
  public:
    void Measure(const SpriteShape& s, float py, float reach, int x0, int x1) {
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

    // The shape's distances over [x, x + n), which must lie within the measured row.
    void Read(const SpriteShape& s, float reach, int x, int n, Run& run) const {
        const size_t at = static_cast<size_t>(x - x0_);
        Distances(best_.data() + at, ex_.data() + at, ey_.data() + at, n, reach * reach, s.a,
                  s.grow, s.soft / 2 + 1, run.sd.data(), run.gx.data(), run.gy.data());
    }

  private:
    // The capsule's distance over n pixels from x, where it is the nearest so far. The three
    // arrays are apart (the loop is vectorised only so).
    static void Nearest(const SpriteShape::Capsule& c, float py, int x, int n,
                        float* __restrict best, float* __restrict ex, float* __restrict ey) {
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
    static void Distances(const float* __restrict best, const float* __restrict ex,
                          const float* __restrict ey, int n, float reach2, float a, float grow,
                          float outside, float* __restrict sd, float* __restrict gx,
                          float* __restrict gy) {
        for (int i = 0; i < n; ++i) {
            const float d = std::sqrt(best[i]), inv = Inverse(d), inside = d - a - grow;
            const float ux = ex[i] * inv, uy = ey[i] * inv;
            const uint32_t near = best[i] < reach2 ? kAll : 0;
            sd[i] = Pick(near, inside, outside);  // beyond every edge's fade
            gx[i] = Pick(near, ux, 0.0f);
            gy[i] = Pick(near, uy, 0.0f);
        }
    }

    std::vector<float> best_, ex_, ey_;
    int x0_ = 0;
};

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
// the image holds them. A pixel that rounds to clear stays all zero.
void ToBytes(const float* __restrict r, const float* __restrict g, const float* __restrict b,
             const float* __restrict a, int n, uint32_t* __restrict out) {
    constexpr bool little = std::endian::native == std::endian::little;
    constexpr int shift[4] = {little ? 0 : 24, little ? 8 : 16, little ? 16 : 8, little ? 24 : 0};
    for (int x = 0; x < n; ++x) {
        const float opaque = std::min(a[x], 1.0f);
        const auto alpha = static_cast<uint32_t>(static_cast<int32_t>(opaque * 255 + 0.5f));
        const uint32_t some = alpha != 0 ? kAll : 0;
        const float safe = Pick(some, opaque, 1.0f);
        const auto level = [safe](float c) {
            return static_cast<uint32_t>(static_cast<int32_t>(Clamp01(c / safe) * 255 + 0.5f));
        };
        const uint32_t rgb =
            level(r[x]) << shift[0] | level(g[x]) << shift[1] | level(b[x]) << shift[2];
        out[x] = (rgb & some) | alpha << shift[3];
    }
}

bool Invisible(const SpriteShape& s) {
    if (s.opacity <= 0) return true;
    if (s.kind == SpriteShape::Kind::Strokes && s.letters.empty()) return true;  // only spaces
    for (const auto& stop : s.stops) {
        if (stop.rgba[3] > 0) return false;
    }
    return true;
}

// The pixels a shape can touch: beyond `reach` from its centre (for strokes, from their spines)
// nothing is covered, and for a ring nothing within `hole` either.
struct Extent {
    bool round;
    float reach, hole;
    int x0, y0, x1, y1;
};

Extent Bounds(const SpriteShape& s, int w, int h) {
    Extent e;
    e.round = s.kind == SpriteShape::Kind::Circle || s.kind == SpriteShape::Kind::Ring;
    if (s.kind == SpriteShape::Kind::Strokes) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& l : s.letters) {
            x0 = std::min(x0, l.x0), y0 = std::min(y0, l.y0);
            x1 = std::max(x1, l.x1), y1 = std::max(y1, l.y1);
        }
        const float reach = StrokeReach(s);
        e.reach = reach, e.hole = 0;
        e.x0 = std::clamp(static_cast<int>(std::floor(x0 - reach)), 0, w);
        e.x1 = std::clamp(static_cast<int>(std::ceil(x1 + reach)), 0, w);
        e.y0 = std::clamp(static_cast<int>(std::floor(y0 - reach)), 0, h);
        e.y1 = std::clamp(static_cast<int>(std::ceil(y1 + reach)), 0, h);
        return e;
    }
    const float edge = s.grow + s.soft / 2 + 1;
    e.reach = e.round ? s.a + edge : std::hypot(s.a, s.b) + edge;
    e.hole = s.kind == SpriteShape::Kind::Ring ? s.b - edge : 0;
    e.x0 = std::clamp(static_cast<int>(std::floor(s.cx - e.reach)), 0, w);
    e.x1 = std::clamp(static_cast<int>(std::ceil(s.cx + e.reach)), 0, w);
    e.y0 = std::clamp(static_cast<int>(std::floor(s.cy - e.reach)), 0, h);
    e.y1 = std::clamp(static_cast<int>(std::ceil(s.cy + e.reach)), 0, h);
    return e;
}

bool SameStrokes(const SpriteShape& a, const SpriteShape& b) {
    const auto same = [](const auto& u, const auto& v) {
        return u.size() == v.size() &&
               std::memcmp(u.data(), v.data(), u.size() * sizeof(u[0])) == 0;
    };
    return same(a.capsules, b.capsules) && same(a.letters, b.letters);
}

// Stroked shapes with the same spines (a text drawn in layers) share one field a row: it is
// measured once, out to the farthest reach among them, over all their extents.
struct FieldGroup {
    const SpriteShape* shape;
    float reach;
    int x0, x1, y0, y1;
    int row = -1;  // the row the field holds
    StrokeField field;
};

// A run of one shape's pixels in a row.
struct Piece {
    size_t shape;
    int x, n;
};

// The runs of a row a shape can cover: its extent's, cut to its circle and around a ring's hole.
void AddPieces(const SpriteShape& s, const Extent& e, size_t shape, float py,
               std::vector<Piece>& out) {
    int x0 = e.x0, x1 = e.x1, holeFrom = x1, holeTo = x1;
    if (e.round) {
        const float dy = std::fabs(py - s.cy);
        if (dy >= e.reach) return;
        const float outer = std::sqrt(e.reach * e.reach - dy * dy);
        x0 = std::max(x0, static_cast<int>(std::floor(s.cx - outer)));
        x1 = std::min(x1, static_cast<int>(std::ceil(s.cx + outer)));
        if (dy < e.hole) {
            // Nothing within the hole is covered.
            const float inner = std::sqrt(e.hole * e.hole - dy * dy);
            holeFrom = std::clamp(static_cast<int>(std::ceil(s.cx - inner)), x0, x1);
            holeTo = std::clamp(static_cast<int>(std::floor(s.cx + inner)), holeFrom, x1);
        }
    }
    if (holeFrom > x0) out.push_back({shape, x0, holeFrom - x0});
    if (x1 > holeTo) out.push_back({shape, holeTo, x1 - holeTo});
}

// Measures, covers, paints, shades and blends one run; a stroked shape reads its row's field.
void DrawPiece(const SpriteShape& s, const StrokeField* field, float reach, int x, int n, float py,
               Run& run, float* const planes[4], size_t at) {
    switch (s.kind) {
        case SpriteShape::Kind::Circle:
        case SpriteShape::Kind::Ring:
            MeasureRound(s, x, n, py, run);
            break;
        case SpriteShape::Kind::Rect:
        case SpriteShape::Kind::RoundRect:
            MeasureRect(s, x, n, py, run);
            break;
        case SpriteShape::Kind::Strokes:
            field->Read(s, reach, x, n, run);
            break;
    }
    Cover(s, n, run);
    if (!FlatAlongRows(s)) {
        Paint(s, x, n, py, run);
    } else {
        // One pixel's paint is the whole row's.
        Paint(s, x, 1, py, run);
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = run.rgba[k][0];
        if (!s.shaded) return BlendFlat(s, c, n, run, planes, at);
        for (int k = 0; k < 4; ++k) std::fill_n(run.rgba[k].data(), n, c[k]);
    }
    if (s.shaded) {
        Shade(s, n, run.sd.data(), run.gx.data(), run.gy.data(), run.rgba[0].data(),
              run.rgba[1].data(), run.rgba[2].data());
    }
    Blend(s, n, run, planes, at);
}

}  // namespace

Image RasterizeSprite(const SpriteDef& def) {
    const int w = def.width, h = def.height;
    Image image(w, h);
    // Only the box the visible shapes reach is drawn: a small sprite on a big canvas is cheap.
    std::vector<Extent> extents(def.shapes.size());
    std::vector<int> groupOf(def.shapes.size(), -1);
    std::vector<FieldGroup> groups;
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    for (size_t i = 0; i < def.shapes.size(); ++i) {
        const SpriteShape& s = def.shapes[i];
        if (Invisible(s)) continue;
        const Extent& e = extents[i] = Bounds(s, w, h);
        bx0 = std::min(bx0, e.x0), by0 = std::min(by0, e.y0);
        bx1 = std::max(bx1, e.x1), by1 = std::max(by1, e.y1);
        if (s.kind != SpriteShape::Kind::Strokes || e.x0 >= e.x1) continue;
        size_t g = 0;
        while (g < groups.size() && !SameStrokes(*groups[g].shape, s)) ++g;
        if (g == groups.size()) {
            groups.push_back({&s, e.reach, e.x0, e.x1, e.y0, e.y1, -1, {}});
        } else {
            FieldGroup& f = groups[g];
            f.reach = std::max(f.reach, e.reach);
            f.x0 = std::min(f.x0, e.x0), f.x1 = std::max(f.x1, e.x1);
            f.y0 = std::min(f.y0, e.y0), f.y1 = std::max(f.y1, e.y1);
        }
        groupOf[i] = static_cast<int>(g);
    }
    if (bx0 >= bx1 || by0 >= by1) return image;
    const int bw = bx1 - bx0;
    // One row of the canvas, premultiplied, a plane a channel.
    std::vector<float> canvas(static_cast<size_t>(bw) * 4);
    float* const planes[4] = {&canvas[0], &canvas[static_cast<size_t>(bw)],
                              &canvas[2 * static_cast<size_t>(bw)],
                              &canvas[3 * static_cast<size_t>(bw)]};
    std::vector<uint32_t> pixels(static_cast<size_t>(bw));
    std::vector<Piece> pieces;
    Run run;
    run.Fit(static_cast<size_t>(bw));

    // Row by row, each row's shapes in order: a pixel sees the same blends in the same order as
    // when the shapes are drawn one after another.
    for (int y = by0; y < by1; ++y) {
        const float py = y + 0.5f;
        pieces.clear();
        for (size_t i = 0; i < def.shapes.size(); ++i) {
            if (y >= extents[i].y0 && y < extents[i].y1 && !Invisible(def.shapes[i])) {
                AddPieces(def.shapes[i], extents[i], i, py, pieces);
            }
        }
        if (pieces.empty()) continue;
        int lo = bx1, hi = bx0;
        for (const Piece& p : pieces) lo = std::min(lo, p.x), hi = std::max(hi, p.x + p.n);
        const size_t from = static_cast<size_t>(lo - bx0), width = static_cast<size_t>(hi - lo);
        for (float* plane : planes) std::fill_n(plane + from, width, 0.0f);
        for (const Piece& p : pieces) {
            const SpriteShape& s = def.shapes[p.shape];
            FieldGroup* f =
                groupOf[p.shape] < 0 ? nullptr : &groups[static_cast<size_t>(groupOf[p.shape])];
            if (f && f->row != y) f->field.Measure(s, py, f->reach, f->x0, f->x1), f->row = y;
            DrawPiece(s, f ? &f->field : nullptr, extents[p.shape].reach, p.x, p.n, py, run, planes,
                      static_cast<size_t>(p.x - bx0));
        }
        ToBytes(planes[0] + from, planes[1] + from, planes[2] + from, planes[3] + from,
                static_cast<int>(width), pixels.data());
        std::memcpy(image.At(lo, y), pixels.data(), width * sizeof pixels[0]);
    }
    return image;
}

}  // namespace host
