#include <algorithm>
#include <cmath>
#include <vector>

#include "host/SpriteSynth.h"

namespace host {

namespace {

struct Sample {
    float sd;      // signed distance to the edge, negative inside
    float gx, gy;  // unit direction away from the nearest edge's inside
};

Sample Measure(const SpriteShape& s, float px, float py) {
    const float dx = px - s.cx, dy = py - s.cy;
    switch (s.kind) {
        case SpriteShape::Kind::Circle:
        case SpriteShape::Kind::Ring: {
            const float d = std::sqrt(dx * dx + dy * dy);
            const float ux = d > 1e-6f ? dx / d : 0, uy = d > 1e-6f ? dy / d : 0;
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
    }
    return {1, 0, 0};
}

void PaintAt(const SpriteShape& s, float px, float py, float out[4]) {
    if (s.paint == SpriteShape::Paint::Fill || s.stops.size() == 1) {
        std::copy(s.stops[0].rgba, s.stops[0].rgba + 4, out);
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
    const float gloss = s.specular * std::pow(blinn, s.shininess);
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

}  // namespace

Image RasterizeSprite(const SpriteDef& def) {
    const int w = def.width, h = def.height;
    std::vector<float> canvas(static_cast<size_t>(w) * h * 4, 0.0f);  // premultiplied
    for (const SpriteShape& s : def.shapes) {
        if (Invisible(s)) continue;
        const float reach = std::max(s.a, s.b) * (s.kind == SpriteShape::Kind::Rect ||
                                                          s.kind == SpriteShape::Kind::RoundRect
                                                      ? 1.415f
                                                      : 1.0f) +
                            std::max(0.0f, s.grow) + s.soft + 1;
        const int x0 = std::max(0, static_cast<int>(std::floor(s.cx - reach)));
        const int x1 = std::min(w, static_cast<int>(std::ceil(s.cx + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(s.cy - reach)));
        const int y1 = std::min(h, static_cast<int>(std::ceil(s.cy + reach)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const Sample m = Measure(s, px, py);
                // Coverage ramps across `soft` pixels centred on the edge; a wide ramp is eased
                // so soft shadows have no visible rim.
                float cover = std::clamp(0.5f - m.sd / s.soft, 0.0f, 1.0f);
                if (cover <= 0) continue;
                if (s.soft > 1) cover = cover * cover * (3 - 2 * cover);
                float c[4];
                PaintAt(s, px, py, c);
                if (s.shaded) ShadeAt(s, m, c);
                const float a = c[3] * cover * s.opacity;
                if (a <= 0) continue;
                float* d = &canvas[(static_cast<size_t>(y) * w + x) * 4];
                for (int k = 0; k < 3; ++k) d[k] = c[k] * a + d[k] * (1 - a);
                d[3] = a + d[3] * (1 - a);
            }
        }
    }
    Image image(w, h);
    for (size_t i = 0; i < canvas.size(); i += 4) {
        const auto alpha = static_cast<uint8_t>(std::lround(std::min(canvas[i + 3], 1.0f) * 255));
        if (alpha == 0) continue;
        for (int k = 0; k < 3; ++k) {
            const float straight = std::clamp(canvas[i + k] / canvas[i + 3], 0.0f, 1.0f);
            image.rgba[i + k] = static_cast<uint8_t>(std::lround(straight * 255));
        }
        image.rgba[i + 3] = alpha;
    }
    return image;
}

}  // namespace host
