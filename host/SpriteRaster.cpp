// The drawing half of the sprite book: resolved shapes to pixels.
#include "host/SpriteSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {

namespace {

struct Sample {
    float sd;      // signed distance to the edge, negative inside
    float gx, gy;  // unit direction away from the nearest edge's inside
};

// Distance from pixel centre (px, py) to the shape's edge, with `grow` pushing that edge outwards.
// `a` and `b` are the outer and inner radii of a ring, or half the width and height of a
// rectangle.
Sample Measure(const SpriteShape& s, float px, float py) {
    const float dx = px - s.cx, dy = py - s.cy;
    switch (s.kind) {
        case SpriteShape::Kind::Circle:
        case SpriteShape::Kind::Ring: {
            const float d = std::sqrt(dx * dx + dy * dy);
            // At the exact centre there is no direction, so it becomes (0, 0) rather than a
            // division by zero.
            const float inv = d > 1e-6f ? 1 / d : 0;
            const float ux = dx * inv, uy = dy * inv;
            if (s.kind == SpriteShape::Kind::Circle) return {d - s.a - s.grow, ux, uy};
            // A ring is a band around its middle radius. With a = 10, b = 6 and no grow, mid is 8
            // and half is 2, so d = 9 gives -1. Nearer the centre than mid, `side` turns the
            // direction inwards, towards the hole.
            const float mid = (s.a + s.b) / 2, half = (s.a - s.b) / 2 + s.grow;
            const float side = d >= mid ? 1.0f : -1.0f;
            return {std::fabs(d - mid) - half, ux * side, uy * side};
        }
        case SpriteShape::Kind::Rect:
        case SpriteShape::Kind::RoundRect: {
            const float qx = std::fabs(dx) - (s.a - s.corner);
            const float qy = std::fabs(dy) - (s.b - s.corner);
            const float sx = dx >= 0 ? 1.0f : -1.0f, sy = dy >= 0 ? 1.0f : -1.0f;
            // Past the core left after taking `corner` off each side, distance is measured from
            // that core, which rounds the corners. With a = b = 10 and corner = 4, an offset of
            // (9, 9) gives q = (3, 3), len 4.24 and sd 0.24: just outside. One of the two is
            // positive here, so len is not zero.
            if (qx > 0 || qy > 0) {
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                const float len = std::sqrt(ox * ox + oy * oy);
                return {len - s.corner - s.grow, sx * ox / len, sy * oy / len};
            }
            // Inside the core the larger q belongs to the nearest side, which alone sets distance
            // and direction.
            if (qx > qy) return {qx - s.corner - s.grow, sx, 0};
            return {qy - s.corner - s.grow, 0, sy};
        }
    }
    return {1, 0, 0};
}

// Writes the paint's colour at a point with straight alpha. It needs at least one stop;
// RasterizeSprite skips shapes without any, as Invisible is true for them.
void PaintAt(const SpriteShape& s, float px, float py, float out[4]) {
    if (s.paint == SpriteShape::Paint::Fill || s.stops.size() == 1) {
        for (int c = 0; c < 4; ++c) out[c] = s.stops[0].rgba[c];
        return;
    }
    float t = 0;
    if (s.paint == SpriteShape::Paint::Linear) {
        const float vx = s.gx1 - s.gx0, vy = s.gy1 - s.gy0;
        // Projection onto the gradient line: 0 at its start, 1 at its end, and outside that range
        // beyond them. The two points must differ.
        t = ((px - s.gx0) * vx + (py - s.gy0) * vy) / (vx * vx + vy * vy);
    } else {
        const float dx = px - s.gx0, dy = py - s.gy0;
        t = std::sqrt(dx * dx + dy * dy) / s.gx1;
    }
    // Finds the last stop at or before t, so stops must be in ascending order. With stops at 0,
    // 0.5 and 1, t = 0.75 gives i = 1 and f = 0.5. Before the first stop f clamps to 0; past the
    // last, lo and hi are the same stop.
    size_t i = 0;
    while (i + 1 < s.stops.size() && s.stops[i + 1].at <= t) ++i;
    const SpriteShape::Stop& lo = s.stops[i];
    const SpriteShape::Stop& hi = s.stops[std::min(i + 1, s.stops.size() - 1)];
    const float span = hi.at - lo.at;
    const float f = span > 1e-6f ? std::clamp((t - lo.at) / span, 0.0f, 1.0f) : 0.0f;
    // Interpolate premultiplied, so a stop fading to clear does not drag in its colour.
    const float a = lo.rgba[3] + (hi.rgba[3] - lo.rgba[3]) * f;
    // Halfway from opaque red to clear black, a is 0.5 and premultiplied red 0.5, so the result is
    // still full red.
    for (int c = 0; c < 3; ++c) {
        const float p =
            lo.rgba[c] * lo.rgba[3] + (hi.rgba[c] * hi.rgba[3] - lo.rgba[c] * lo.rgba[3]) * f;
        out[c] = a > 1e-6f ? p / a : lo.rgba[c];
    }
    out[3] = a;
}

// Lights the surface the shape would have if its edge band were rounded over by `bevel` pixels.
void ShadeAt(const SpriteShape& s, const Sample& m, float rgb[3]) {
    // q is 1 at the edge and 0 from `bevel` pixels inwards, turning the normal from sideways to
    // facing the viewer. With bevel 4 and sd -2, q is 0.5 and nz about 0.87.
    const float q = std::clamp(1.0f + m.sd / s.bevel, 0.0f, 1.0f);
    const float nx = m.gx * q, ny = m.gy * q, nz = std::sqrt(std::max(0.0f, 1 - q * q));
    const float lambert = std::max(0.0f, nx * s.light[0] + ny * s.light[1] + nz * s.light[2]);
    const float blinn = std::max(0.0f, nx * s.half[0] + ny * s.half[1] + nz * s.half[2]);
    // pow(blinn, shininess) near the highlight, as (1 - n (1 - x) / 8)^8: three squarings.
    float g = std::max(0.0f, 1 - s.shininess * (1 - blinn) * 0.125f);
    // The base must be clamped at zero first, since an even power would turn a negative one into a
    // false highlight. Shininess 32 and blinn 0.95 give 0.8, then 0.17; the true power is 0.19.
    g *= g, g *= g, g *= g;
    const float gloss = s.specular * g;
    const float k = s.ambient + s.diffuse * lambert;
    for (int c = 0; c < 3; ++c) rgb[c] = std::min(1.0f, rgb[c] * k + gloss);
}

bool Invisible(const SpriteShape& s) {
    if (s.opacity <= 0) return true;
    for (const auto& stop : s.stops) {
        if (stop.rgba[3] > 0) return false;
    }
    return true;
}

// Blends one pixel of the shape over `d`, which holds premultiplied colour. Shading comes before
// the multiplication by alpha because ShadeAt works on straight colour.
void DrawPixel(const SpriteShape& s, float invSoft, int x, int y, float* d) {
    const float px = x + 0.5f, py = y + 0.5f;
    const Sample m = Measure(s, px, py);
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

// The pixels a shape can touch: beyond `reach` from its centre nothing is covered, and for a
// ring nothing within `hole` either.
struct Extent {
    bool round;
    float reach, hole;
    int x0, y0, x1, y1;
};

Extent Bounds(const SpriteShape& s, int w, int h) {
    Extent e;
    e.round = s.kind == SpriteShape::Kind::Circle || s.kind == SpriteShape::Kind::Ring;
    // Coverage reaches zero `soft` / 2 beyond the grown edge; the extra pixel is a margin. A
    // circle with a = 10, grow 0 and soft 2 gets a reach of 12.
    const float edge = s.grow + s.soft / 2 + 1;
    e.reach = e.round ? s.a + edge : std::hypot(s.a, s.b) + edge;
    // This can be negative for a thin or very soft ring, and then no row has a hole to skip.
    e.hole = s.kind == SpriteShape::Kind::Ring ? s.b - edge : 0;
    // Clamping to the canvas keeps the drawing loops in bounds; x1 and y1 are exclusive.
    e.x0 = std::clamp(static_cast<int>(std::floor(s.cx - e.reach)), 0, w);
    e.x1 = std::clamp(static_cast<int>(std::ceil(s.cx + e.reach)), 0, w);
    e.y0 = std::clamp(static_cast<int>(std::floor(s.cy - e.reach)), 0, h);
    e.y1 = std::clamp(static_cast<int>(std::ceil(s.cy + e.reach)), 0, h);
    return e;
}

}  // namespace

// Shapes are blended in list order, later ones on top, into a float canvas that is turned into
// bytes only at the end, so rounding does not build up.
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
    // With nothing visible the box is still inside out, and its size would be negative; the image
    // stays fully clear.
    if (bx0 >= bx1 || by0 >= by1) return image;
    const int bw = bx1 - bx0;
    std::vector<float> canvas(static_cast<size_t>(bw) * (by1 - by0) * 4, 0.0f);  // premultiplied

    for (size_t i = 0; i < def.shapes.size(); ++i) {
        const SpriteShape& s = def.shapes[i];
        const Extent& e = extents[i];
        if (Invisible(s)) continue;
        const float invSoft = 1 / s.soft;
        for (int y = e.y0; y < e.y1; ++y) {
            const float dy = std::fabs(y + 0.5f - s.cy);
            // An inner of -1 puts holeFrom to the right of holeTo, which turns the skip below off.
            float outer = e.reach, inner = -1;
            if (e.round) {
                if (dy >= e.reach) continue;
                // Half the width of the circle at this row: reach 13 and dy 5 give 12. Rows at or
                // beyond the reach were left above, so the root is of a positive number.
                outer = std::sqrt(e.reach * e.reach - dy * dy);
                if (dy < e.hole) inner = std::sqrt(e.hole * e.hole - dy * dy);
            }
            const int x0 = std::max(e.x0, static_cast<int>(std::floor(s.cx - outer)));
            const int x1 = std::min(e.x1, static_cast<int>(std::ceil(s.cx + outer)));
            const int holeFrom = static_cast<int>(std::ceil(s.cx - inner));
            const int holeTo = static_cast<int>(std::floor(s.cx + inner));
            float* row = canvas.data() + static_cast<size_t>(y - by0) * bw * 4;
            for (int x = x0; x < x1; ++x) {
                // Jumps over the ring's hole, where coverage is zero anyway; this saves time and
                // does not change the picture.
                if (x == holeFrom && holeFrom < holeTo) x = holeTo;
                DrawPixel(s, invSoft, x, y, row + (x - bx0) * 4);
            }
        }
    }
    for (int y = by0; y < by1; ++y) {
        const float* src = &canvas[static_cast<size_t>(y - by0) * bw * 4];
        for (int x = bx0; x < bx1; ++x, src += 4) {
            const float a = std::min(src[3], 1.0f);
            const auto alpha = static_cast<uint8_t>(a * 255 + 0.5f);
            // Leaves the pixel as clear black, and keeps the division by `a` below away from zero.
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

}  // namespace host
