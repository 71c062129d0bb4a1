// The drawing half of the sprite book: resolved shapes to pixels, a row at a time, each row's
// shapes in order (the steps over a run of a row: SpriteRuns.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "host/assets/SpriteRuns.h"
#include "host/assets/SpriteStrokeField.h"
#include "host/assets/SpriteSynth.h"

namespace host {

namespace {

using namespace raster;

// How far the covered band reaches beyond a stroked shape's spines.
float StrokeReach(const SpriteShape& s) {
    return std::max(0.0f, s.a + s.grow) + s.soft / 2 + 1;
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
    // A rectangle's distance is at least its distance along each axis, so nothing past its
    // sides' reach is covered.
    const float reachX = e.round ? e.reach : s.a + edge, reachY = e.round ? e.reach : s.b + edge;
    e.x0 = std::clamp(static_cast<int>(std::floor(s.cx - reachX)), 0, w);
    e.x1 = std::clamp(static_cast<int>(std::ceil(s.cx + reachX)), 0, w);
    e.y0 = std::clamp(static_cast<int>(std::floor(s.cy - reachY)), 0, h);
    e.y1 = std::clamp(static_cast<int>(std::ceil(s.cy + reachY)), 0, h);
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
void DrawRun(const SpriteShape& s, const StrokeField* field, float reach, int x, int n, float py,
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

// The pixels of [x, x + n) a rectangle covers wholly: a pixel's distance there is at least a pixel
// inside the edge's fade, so its cover is exactly 1 and needs no measuring. Empty for the others.
std::pair<int, int> Solid(const SpriteShape& s, float py, int x, int n) {
    const bool rect = s.kind == SpriteShape::Kind::Rect || s.kind == SpriteShape::Kind::RoundRect;
    if (!rect || s.shaded || !FlatAlongRows(s)) return {x, x};
    const float deep = std::min(0.0f, s.corner + s.grow - s.soft / 2 - 1);
    const float qy = std::fabs(py - s.cy) - (s.b - s.corner);
    float half = s.a - s.corner + deep - 0.01f;
    if (qy > 0) {
        // A corner's rows: between the corners' centres the distance is the row's, qy from the
        // inner box; covered wholly when its cover is 1, as the measuring would find it.
        const float sd = std::sqrt(qy * qy) - s.corner - s.grow;
        if (std::clamp(0.5f - sd * (1 / s.soft), 0.0f, 1.0f) < 1) return {x, x};
        half = s.a - s.corner - 0.01f;
    } else if (qy > deep) {
        return {x, x};
    }
    const int from = std::max(x, static_cast<int>(std::ceil(s.cx - half - 0.5f)));
    const int to = std::min(x + n, static_cast<int>(std::floor(s.cx + half - 0.5f)) + 1);
    return from < to ? std::pair<int, int>{from, to} : std::pair<int, int>{x, x};
}

// A run, its wholly covered middle blended in one colour without measuring.
void DrawPiece(const SpriteShape& s, const StrokeField* field, float reach, int x, int n, float py,
               Run& run, float* const planes[4], size_t at) {
    const auto [from, to] = Solid(s, py, x, n);
    if (from == to) return DrawRun(s, field, reach, x, n, py, run, planes, at);
    Paint(s, x, 1, py, run);
    const float c[4] = {run.rgba[0][0], run.rgba[1][0], run.rgba[2][0], run.rgba[3][0]};
    const int end = x + n;
    const auto offset = [&](int from) { return at + static_cast<size_t>(from - x); };
    DrawRun(s, field, reach, x, from - x, py, run, planes, at);
    BlendSolid(s, c, to - from, planes, offset(from));
    DrawRun(s, field, reach, to, end - to, py, run, planes, offset(to));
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
    // One row of the canvas, premultiplied, a plane a channel: clear, and left clear by each row.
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
