// The sprite rasterizer as it was before it drew a row at a time: a pixel at a time, each
// pixel measured and painted on its own. Kept as the oracle the rasterizer is checked against.
#include "tests/host/assets/SpriteRasterOracle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host::oracle {

namespace {

struct Sample {
    float sd;      // signed distance to the edge, negative inside
    float gx, gy;  // unit direction away from the nearest edge's inside
};

// How far the covered band reaches beyond a stroked shape's spines.
float StrokeReach(const SpriteShape& s) {
    return std::max(0.0f, s.a + s.grow) + s.soft / 2 + 1;
}

// The capsules of a stroked shape (text or paths) that can touch one row of pixels, letter by
// letter, gathered once a row so a pixel measures only the few strokes near it.
class StrokeRow {
  public:
    void Gather(const SpriteShape& s, float py, float reach) {
        capsules_.clear(), letters_.clear();
        for (const SpriteShape::Letter& l : s.letters) {
            if (py < l.y0 - reach || py > l.y1 + reach) continue;
            const auto first = static_cast<unsigned>(capsules_.size());
            for (unsigned i = l.first; i < l.end; ++i) {
                const SpriteShape::Capsule& c = s.capsules[i];
                const float y0 = std::min(c.y0, c.y0 + c.dy), y1 = std::max(c.y0, c.y0 + c.dy);
                if (py < y0 - reach || py > y1 + reach) continue;
                const float x0 = std::min(c.x0, c.x0 + c.dx), x1 = std::max(c.x0, c.x0 + c.dx);
                const float gap = std::max({y0 - py, py - y1, 0.0f});
                capsules_.push_back({&c, x0, x1, gap * gap});
            }
            if (capsules_.size() > first) {
                letters_.push_back(
                    {first, static_cast<unsigned>(capsules_.size()), l.x0 - reach, l.x1 + reach});
            }
        }
    }

    // The union of the capsules: the nearest spine decides.
    Sample Measure(const SpriteShape& s, float px, float py, float reach) const {
        float best = reach * reach, ex = 0, ey = 0;
        bool near = false;
        for (const Span& l : letters_) {
            if (px < l.x0 || px > l.x1) continue;
            for (unsigned i = l.first; i < l.end; ++i) {
                // Its box can be no nearer than this: most capsules are passed over unmeasured.
                const Near& n = capsules_[i];
                const float gap = std::max({n.x0 - px, px - n.x1, 0.0f});
                if (gap * gap + n.gapY2 >= best) continue;
                const SpriteShape::Capsule& c = *n.capsule;
                const float rx = px - c.x0, ry = py - c.y0;
                const float t = std::clamp((rx * c.dx + ry * c.dy) * c.invLength2, 0.0f, 1.0f);
                const float qx = rx - t * c.dx, qy = ry - t * c.dy;
                const float d2 = qx * qx + qy * qy;
                if (d2 < best) best = d2, ex = qx, ey = qy, near = true;
            }
        }
        if (!near) return {s.soft / 2 + 1, 0, 0};  // beyond every edge's fade
        const float d = std::sqrt(best);
        const float inv = d > 1e-6f ? 1 / d : 0;
        return {d - s.a - s.grow, ex * inv, ey * inv};
    }

  private:
    struct Near {
        const SpriteShape::Capsule* capsule;
        float x0, x1;  // its spine's extent across
        float gapY2;   // squared height from the row to the spine's extent
    };
    struct Span {
        unsigned first, end;
        float x0, x1;
    };
    std::vector<Near> capsules_;
    std::vector<Span> letters_;
};

Sample Measure(const SpriteShape& s, float px, float py) {
    const float dx = px - s.cx, dy = py - s.cy;
    switch (s.kind) {
        case SpriteShape::Kind::Circle:
        case SpriteShape::Kind::Ring: {
            const float d = std::sqrt(dx * dx + dy * dy);
            const float inv = d > 1e-6f ? 1 / d : 0;
            const float ux = dx * inv, uy = dy * inv;
            if (s.kind == SpriteShape::Kind::Circle) return {d - s.a - s.grow, ux, uy};
            const float mid = (s.a + s.b) / 2, half = (s.a - s.b) / 2 + s.grow;
            const float side = d >= mid ? 1.0f : -1.0f;
            return {std::fabs(d - mid) - half, ux * side, uy * side};
        }
        case SpriteShape::Kind::Rect:
        case SpriteShape::Kind::RoundRect: {
            const float qx = std::fabs(dx) - (s.a - s.corner);
            const float qy = std::fabs(dy) - (s.b - s.corner);
            const float sx = dx >= 0 ? 1.0f : -1.0f, sy = dy >= 0 ? 1.0f : -1.0f;
            if (qx > 0 || qy > 0) {
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                const float len = std::sqrt(ox * ox + oy * oy);
                return {len - s.corner - s.grow, sx * ox / len, sy * oy / len};
            }
            if (qx > qy) return {qx - s.corner - s.grow, sx, 0};
            return {qy - s.corner - s.grow, 0, sy};
        }
        case SpriteShape::Kind::Strokes:
            break;  // measured by StrokeRow
    }
    return {1, 0, 0};
}

void PaintAt(const SpriteShape& s, float px, float py, float out[4]) {
    if (s.paint == SpriteShape::Paint::Fill || s.stops.size() == 1) {
        for (int c = 0; c < 4; ++c) out[c] = s.stops[0].rgba[c];
        return;
    }
    float t = 0;
    if (s.paint == SpriteShape::Paint::Linear) {
        const float vx = s.gx1 - s.gx0, vy = s.gy1 - s.gy0;
        t = ((px - s.gx0) * vx + (py - s.gy0) * vy) / (vx * vx + vy * vy);
    } else {
        const float dx = px - s.gx0, dy = py - s.gy0;
        t = std::sqrt(dx * dx + dy * dy) / s.gx1;
    }
    size_t i = 0;
    while (i + 1 < s.stops.size() && s.stops[i + 1].at <= t) ++i;
    const SpriteShape::Stop& lo = s.stops[i];
    const SpriteShape::Stop& hi = s.stops[std::min(i + 1, s.stops.size() - 1)];
    const float span = hi.at - lo.at;
    const float f = span > 1e-6f ? std::clamp((t - lo.at) / span, 0.0f, 1.0f) : 0.0f;
    // Interpolate premultiplied, so a stop fading to clear does not drag in its colour.
    const float a = lo.rgba[3] + (hi.rgba[3] - lo.rgba[3]) * f;
    for (int c = 0; c < 3; ++c) {
        const float p =
            lo.rgba[c] * lo.rgba[3] + (hi.rgba[c] * hi.rgba[3] - lo.rgba[c] * lo.rgba[3]) * f;
        out[c] = a > 1e-6f ? p / a : lo.rgba[c];
    }
    out[3] = a;
}

// Lights the surface the shape would have if its edge band were rounded over by `bevel` pixels.
void ShadeAt(const SpriteShape& s, const Sample& m, float rgb[3]) {
    const float q = std::clamp(1.0f + m.sd / s.bevel, 0.0f, 1.0f);
    const float nx = m.gx * q, ny = m.gy * q, nz = std::sqrt(std::max(0.0f, 1 - q * q));
    const float lambert = std::max(0.0f, nx * s.light[0] + ny * s.light[1] + nz * s.light[2]);
    const float blinn = std::max(0.0f, nx * s.half[0] + ny * s.half[1] + nz * s.half[2]);
    // pow(blinn, shininess) near the highlight, as (1 - n (1 - x) / 8)^8: three squarings.
    float g = std::max(0.0f, 1 - s.shininess * (1 - blinn) * 0.125f);
    g *= g, g *= g, g *= g;
    const float gloss = s.specular * g;
    const float k = s.ambient + s.diffuse * lambert;
    for (int c = 0; c < 3; ++c) rgb[c] = std::min(1.0f, rgb[c] * k + gloss);
}

bool Invisible(const SpriteShape& s) {
    if (s.opacity <= 0) return true;
    if (s.kind == SpriteShape::Kind::Strokes && s.letters.empty()) return true;  // only spaces
    for (const auto& stop : s.stops) {
        if (stop.rgba[3] > 0) return false;
    }
    return true;
}

void DrawPixel(const SpriteShape& s, float invSoft, const Sample& m, float px, float py, float* d) {
    // Coverage ramps across `soft` pixels centred on the edge; a wide ramp is eased so soft
    // shadows have no visible rim.
    float cover = std::clamp(0.5f - m.sd * invSoft, 0.0f, 1.0f);
    if (cover <= 0) return;
    if (s.soft > 1) cover = cover * cover * (3 - 2 * cover);
    float c[4] = {};
    PaintAt(s, px, py, c);
    if (s.shaded) ShadeAt(s, m, c);
    const float a = c[3] * cover * s.opacity;
    if (a <= 0) return;
    for (int k = 0; k < 3; ++k) d[k] = c[k] * a + d[k] * (1 - a);
    d[3] = a + d[3] * (1 - a);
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

}  // namespace

Image RasterizeSprite(const SpriteDef& def) {
    const int w = def.width, h = def.height;
    Image image(w, h);
    // Only the box the visible shapes reach is drawn: a small sprite on a big canvas is cheap.
    std::vector<Extent> extents(def.shapes.size());
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    for (size_t i = 0; i < def.shapes.size(); ++i) {
        if (Invisible(def.shapes[i])) continue;
        const Extent& e = extents[i] = Bounds(def.shapes[i], w, h);
        bx0 = std::min(bx0, e.x0), by0 = std::min(by0, e.y0);
        bx1 = std::max(bx1, e.x1), by1 = std::max(by1, e.y1);
    }
    if (bx0 >= bx1 || by0 >= by1) return image;
    const int bw = bx1 - bx0;
    std::vector<float> canvas(static_cast<size_t>(bw) * (by1 - by0) * 4, 0.0f);  // premultiplied
    StrokeRow strokes;

    for (size_t i = 0; i < def.shapes.size(); ++i) {
        const SpriteShape& s = def.shapes[i];
        const Extent& e = extents[i];
        if (Invisible(s)) continue;
        const bool isStrokes = s.kind == SpriteShape::Kind::Strokes;
        const float invSoft = 1 / s.soft, edge = s.soft / 2;
        const float flat = s.shaded ? std::max(edge, s.bevel) : edge;
        for (int y = e.y0; y < e.y1; ++y) {
            const float py = y + 0.5f;
            int x0 = e.x0, x1 = e.x1, holeFrom = 0, holeTo = 0;
            if (isStrokes) strokes.Gather(s, py, e.reach);
            if (e.round) {
                const float dy = std::fabs(py - s.cy);
                if (dy >= e.reach) continue;
                const float outer = std::sqrt(e.reach * e.reach - dy * dy);
                x0 = std::max(x0, static_cast<int>(std::floor(s.cx - outer)));
                x1 = std::min(x1, static_cast<int>(std::ceil(s.cx + outer)));
                if (dy < e.hole) {
                    const float inner = std::sqrt(e.hole * e.hole - dy * dy);
                    holeFrom = static_cast<int>(std::ceil(s.cx - inner));
                    holeTo = static_cast<int>(std::floor(s.cx + inner));
                }
            }
            float* line = canvas.data() + static_cast<size_t>(y - by0) * bw * 4;
            for (int x = x0; x < x1;) {
                if (x == holeFrom && holeFrom < holeTo) x = holeTo;
                Sample m;
                int run = 1;
                if (isStrokes) {
                    // Strokes cost more to measure than to paint, and a distance changes by at
                    // most a pixel per pixel, so one measurement vouches for its neighbours: well
                    // outside nothing is drawn; deep inside the cover is full and the surface
                    // flat (unshaded, or past the bevel). The cheap shapes are measured at every
                    // pixel, independent work the processor overlaps.
                    m = strokes.Measure(s, x + 0.5f, py, e.reach);
                    if (m.sd >= edge) {
                        x += 1 + static_cast<int>(m.sd - edge);
                        continue;
                    }
                    if (m.sd < -flat) run = 1 + static_cast<int>(-m.sd - flat);
                } else {
                    m = Measure(s, x + 0.5f, py);
                }
                for (const int end = std::min(x1, x + run); x < end; ++x) {
                    DrawPixel(s, invSoft, m, x + 0.5f, py, line + (x - bx0) * 4);
                    m.sd += 1;  // still no nearer the edge than this
                }
            }
        }
    }
    for (int y = by0; y < by1; ++y) {
        const float* src = &canvas[static_cast<size_t>(y - by0) * bw * 4];
        for (int x = bx0; x < bx1; ++x, src += 4) {
            const float a = std::min(src[3], 1.0f);
            const auto alpha = static_cast<uint8_t>(a * 255 + 0.5f);
            if (alpha == 0) continue;
            uint8_t* d = image.At(x, y);
            for (int k = 0; k < 3; ++k) {
                d[k] = static_cast<uint8_t>(std::clamp(src[k] / a, 0.0f, 1.0f) * 255 + 0.5f);
            }
            d[3] = alpha;
        }
    }
    return image;
}

}  // namespace host::oracle
