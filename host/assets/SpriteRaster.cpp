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

// A run costs about as much to start as some pixels do to draw: a run is cut only around a middle
// of at least this many pixels, left out or blended in one colour.
constexpr int kLeastSplit = 16;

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
// measured once, out to the farthest reach among them, over all their extents, with the offsets
// to the spines if one of them is shaded.
struct FieldGroup {
    const SpriteShape* shape;
    float reach;
    int x0, x1, y0, y1;
    bool offsets;
    int row = -1;  // the row the field holds
    StrokeField field;
};

// A run of one shape's pixels in a row.
struct Piece {
    size_t shape;
    int x, n;
};

// The runs of a row a shape can cover: its extent's, cut to its circle and around a ring's hole.
// Cuts [x0, x1) of a row to the pixels a linear gradient paints at all: past a run of clear stops
// at either end its alpha is 0, and blending it leaves the canvas as it was.
void CutToPainted(const SpriteShape& s, float py, int& x0, int& x1) {
    if (s.paint != SpriteShape::Paint::Linear || s.kind == SpriteShape::Kind::Strokes || Flat(s)) {
        return;
    }
    const float vx = s.gx1 - s.gx0, vy = s.gy1 - s.gy0, length2 = vx * vx + vy * vy;
    if (!(length2 > 0)) return;
    const auto& stops = s.stops;
    size_t first = 0, last = stops.size();
    while (first < last && stops[first].rgba[3] == 0) ++first;
    while (last > first && stops[last - 1].rgba[3] == 0) --last;
    if (first == last) return;
    // Clear up to the last leading clear stop, and from the first trailing one on, with a margin
    // well past the rounding of t.
    constexpr float kMargin = 1e-3f, kFar = 1e9f;
    const float low = first > 0 ? stops[first - 1].at - kMargin : -kFar;
    const float high = last < stops.size() ? stops[last].at + kMargin : kFar;
    const float along = (py - s.gy0) * vy;
    if (vx == 0) {
        const float t = along / length2;
        if (t <= low || t >= high) x1 = x0;
        return;
    }
    // The pixel place where t reaches `at` (pixel x holds t at x + 0.5).
    const auto place = [&](float at) {
        const float x = s.gx0 - 0.5f + (at * length2 - along) / vx;
        return std::clamp(x, static_cast<float>(x0) - 1, static_cast<float>(x1) + 1);
    };
    const float from = place(vx > 0 ? low : high), to = place(vx > 0 ? high : low);
    x0 = std::max(x0, static_cast<int>(std::floor(from)) + 1);
    x1 = std::max(x0, std::min(x1, static_cast<int>(std::ceil(to))));
}

void AddPieces(const SpriteShape& s, const Extent& e, size_t shape, float py,
               std::vector<Piece>& out) {
    int x0 = e.x0, x1 = e.x1;
    CutToPainted(s, py, x0, x1);
    int holeFrom = x1, holeTo = x1;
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
// `paint` is the row's one colour for a shape flat along rows.
void DrawRun(const SpriteShape& s, const StrokeField* field, float reach, int x, int n, float py,
             const float paint[4], Run& run, float* const planes[4], size_t at) {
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
        if (!s.shaded) return BlendFlat(s, paint, n, run, planes, at);
        for (int k = 0; k < 4; ++k) std::fill_n(run.rgba[k].data(), n, paint[k]);
    }
    if (s.shaded) {
        Shade(s, n, run.sd.data(), run.gx.data(), run.gy.data(), run.rgba[0].data(),
              run.rgba[1].data(), run.rgba[2].data());
    }
    Blend(s, n, run, planes, at);
}

// The pixels of [x, x + n) that a rectangle, circle or ring covers wholly: a pixel's distance there
// is far enough inside the edge's fade that its cover is exactly 1, as measuring would find it.
// One run (of a ring's two, the first that meets [x, x + n)); empty for strokes.
std::pair<int, int> Covered(const SpriteShape& s, float py, int x, int n) {
    const std::pair<int, int> none{x, x};
    // The pixels whose centres lie within `half` of the centre across.
    const auto within = [&](float cx, float half) {
        const int from = std::max(x, static_cast<int>(std::ceil(cx - half - 0.5f)));
        const int to = std::min(x + n, static_cast<int>(std::floor(cx + half - 0.5f)) + 1);
        return from < to ? std::pair<int, int>{from, to} : none;
    };
    if (s.kind == SpriteShape::Kind::Strokes) return none;
    if (s.kind == SpriteShape::Kind::Circle || s.kind == SpriteShape::Kind::Ring) {
        // A band of distances some way inside the fade (past rounding of a few hundred pixels).
        constexpr float kMargin = 0.02f;
        const bool ring = s.kind == SpriteShape::Kind::Ring;
        const float mid = (s.a + s.b) / 2, half = (s.a - s.b) / 2 + s.grow - s.soft / 2 - kMargin;
        const float outer = ring ? mid + half : s.a + s.grow - s.soft / 2 - kMargin;
        const float inner = ring ? mid - half : 0;
        const float dy = py - s.cy;
        if ((ring && half <= 0) || outer <= std::fabs(dy)) return none;
        const float across = std::sqrt(outer * outer - dy * dy);
        if (inner <= std::fabs(dy)) return within(s.cx, across);
        // Left of the hole, then right of it: [cx - across, cx - hole] and [cx + hole, ...].
        const float hole = std::sqrt(inner * inner - dy * dy), side = (across - hole) / 2;
        const auto left = within(s.cx - hole - side, side - kMargin);
        return left != none ? left : within(s.cx + hole + side, side - kMargin);
    }
    const float deep = std::min(0.0f, s.corner + s.grow - s.soft / 2 - 1);
    const float qy = std::fabs(py - s.cy) - (s.b - s.corner);
    if (qy > 0) {
        // A corner's rows: between the corners' centres the distance is the row's, qy from the
        // inner box.
        const float sd = std::sqrt(qy * qy) - s.corner - s.grow;
        if (std::clamp(0.5f - sd * (1 / s.soft), 0.0f, 1.0f) < 1) return none;
        return within(s.cx, s.a - s.corner - 0.01f);
    }
    if (qy > deep) return none;
    return within(s.cx, s.a - s.corner + deep - 0.01f);
}

// Whether a shape's wholly covered pixels can be wide enough across to cut a run around (a thin
// ring's are not).
bool Wide(const SpriteShape& s) {
    const float width = s.kind == SpriteShape::Kind::Ring     ? s.a - s.b
                        : s.kind == SpriteShape::Kind::Circle ? 2 * s.a
                                                              : 2 * std::min(s.a, s.b);
    return width + 2 * s.grow - s.soft >= kLeastSplit;
}

// The same where the shape is also one colour along the row and unshaded: blended in that colour
// without measuring.
std::pair<int, int> Solid(const SpriteShape& s, float py, int x, int n) {
    if (s.shaded || !FlatAlongRows(s) || !Wide(s)) return {x, x};
    return Covered(s, py, x, n);
}

// Whether the shape hides what is drawn before it where it covers wholly: it blends opaque there
// (no opacity, no clear stop, and a paint whose every pixel has a number), over enough pixels.
bool Hides(const SpriteShape& s) {
    if (s.kind == SpriteShape::Kind::Strokes || s.opacity != 1 || !Wide(s)) return false;
    for (const auto& stop : s.stops) {
        if (stop.rgba[3] != 1) return false;
    }
    if (Flat(s)) return true;
    if (s.paint == SpriteShape::Paint::Radial) return s.gx1 > 0;
    const float vx = s.gx1 - s.gx0, vy = s.gy1 - s.gy0;
    return vx * vx + vy * vy > 0;
}

// A run, its wholly covered middle blended in one colour without measuring.
void DrawPiece(const SpriteShape& s, const StrokeField* field, float reach, int x, int n, float py,
               const float paint[4], Run& run, float* const planes[4], size_t at) {
    const auto [from, to] = Solid(s, py, x, n);
    if (to - from < kLeastSplit) return DrawRun(s, field, reach, x, n, py, paint, run, planes, at);
    const int end = x + n;
    const auto offset = [&](int from) { return at + static_cast<size_t>(from - x); };
    DrawRun(s, field, reach, x, from - x, py, paint, run, planes, at);
    BlendSolid(s, paint, to - from, planes, offset(from));
    DrawRun(s, field, reach, to, end - to, py, paint, run, planes, offset(to));
}

// The parts of a row's pieces that show, in the order drawn: pixels a later opaque shape covers
// wholly are left out of the shapes before it, whose blends it leaves nothing of. Strokes are
// left whole (their row's field is measured over their group's extent).
void DropHidden(const SpriteDef& def, const std::vector<char>& hides, float py,
                const std::vector<Piece>& pieces, std::vector<Piece>& shown,
                std::vector<std::pair<int, int>>& covers) {
    shown.clear();
    covers.clear();
    for (size_t k = pieces.size(); k-- > 0;) {
        const Piece p = pieces[k];
        const SpriteShape& s = def.shapes[p.shape];
        const size_t first = shown.size();
        shown.push_back(p);
        for (size_t c = 0; c < covers.size() && s.kind != SpriteShape::Kind::Strokes; ++c) {
            const auto [c0, c1] = covers[c];
            for (size_t j = first; j < shown.size();) {
                const int q0 = shown[j].x, q1 = shown[j].x + shown[j].n;
                if (c1 <= q0 || q1 <= c0 || (q0 < c0 && c1 < q1 && c1 - c0 < kLeastSplit)) {
                    ++j;
                } else if (q0 < c0) {
                    shown[j].n = c0 - q0;  // the left part stays; a right part follows
                    if (c1 < q1) shown.push_back({p.shape, c1, q1 - c1});
                    ++j;
                } else if (c1 < q1) {
                    shown[j] = {p.shape, c1, q1 - c1};
                    ++j;
                } else {
                    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(j));
                }
            }
        }
        if (hides[p.shape]) {
            const auto cover = Covered(s, py, p.x, p.n);
            if (cover.first < cover.second) covers.push_back(cover);
        }
    }
    std::reverse(shown.begin(), shown.end());
}

}  // namespace

Image RasterizeSprite(const SpriteDef& def) {
    const int w = def.width, h = def.height;
    // Only the box the visible shapes reach is drawn: a small sprite on a big canvas is cheap.
    std::vector<Extent> extents(def.shapes.size());
    std::vector<int> groupOf(def.shapes.size(), -1);
    std::vector<char> hides(def.shapes.size());
    bool hiding = false;  // some shape hides others
    std::vector<FieldGroup> groups;
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    for (size_t i = 0; i < def.shapes.size(); ++i) {
        const SpriteShape& s = def.shapes[i];
        if (Invisible(s)) continue;
        const Extent& e = extents[i] = Bounds(s, w, h);
        hiding = (hides[i] = Hides(s)) || hiding;
        bx0 = std::min(bx0, e.x0), by0 = std::min(by0, e.y0);
        bx1 = std::max(bx1, e.x1), by1 = std::max(by1, e.y1);
        if (s.kind != SpriteShape::Kind::Strokes || e.x0 >= e.x1) continue;
        size_t g = 0;
        while (g < groups.size() && !SameStrokes(*groups[g].shape, s)) ++g;
        if (g == groups.size()) {
            groups.push_back({&s, e.reach, e.x0, e.x1, e.y0, e.y1, s.shaded, -1, {}});
        } else {
            FieldGroup& f = groups[g];
            f.reach = std::max(f.reach, e.reach);
            f.x0 = std::min(f.x0, e.x0), f.x1 = std::max(f.x1, e.x1);
            f.y0 = std::min(f.y0, e.y0), f.y1 = std::max(f.y1, e.y1);
            f.offsets = f.offsets || s.shaded;
        }
        groupOf[i] = static_cast<int>(g);
    }
    if (bx0 >= bx1 || by0 >= by1) return Image(w, h);
    // The picture is written row after row, the pixels no shape reaches as zeros: not cleared
    // first and then written over.
    Image image;
    image.width = w, image.height = h;
    image.rgba.reserve(static_cast<size_t>(w) * h * 4);
    const auto clear = [&image](size_t count) {
        image.rgba.insert(image.rgba.end(), count * 4, uint8_t{0});
    };
    clear(static_cast<size_t>(w) * by0);
    const int bw = bx1 - bx0;
    // One row of the canvas, premultiplied, a plane a channel: clear, and left clear by each row.
    std::vector<float> canvas(static_cast<size_t>(bw) * 4);
    float* const planes[4] = {&canvas[0], &canvas[static_cast<size_t>(bw)],
                              &canvas[2 * static_cast<size_t>(bw)],
                              &canvas[3 * static_cast<size_t>(bw)]};
    std::vector<uint32_t> pixels(static_cast<size_t>(bw));
    std::vector<Piece> pieces, shown;
    std::vector<std::pair<int, int>> covers;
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
        if (pieces.empty()) {
            clear(static_cast<size_t>(w));
            continue;
        }
        int lo = bx1, hi = bx0;
        for (const Piece& p : pieces) lo = std::min(lo, p.x), hi = std::max(hi, p.x + p.n);
        const size_t from = static_cast<size_t>(lo - bx0), width = static_cast<size_t>(hi - lo);
        if (hiding) DropHidden(def, hides, py, pieces, shown, covers);
        size_t painted = def.shapes.size();  // the shape `paint` is the row's colour of
        float paint[4] = {};
        for (const Piece& p : hiding ? shown : pieces) {
            const SpriteShape& s = def.shapes[p.shape];
            if (p.shape != painted && FlatAlongRows(s)) {
                // One pixel's paint is the whole row's.
                Paint(s, p.x, 1, py, run);
                for (int k = 0; k < 4; ++k) paint[k] = run.rgba[k][0];
                painted = p.shape;
            }
            FieldGroup* f =
                groupOf[p.shape] < 0 ? nullptr : &groups[static_cast<size_t>(groupOf[p.shape])];
            const float reach = extents[p.shape].reach;
            if (!f) {
                DrawPiece(s, nullptr, reach, p.x, p.n, py, paint, run, planes,
                          static_cast<size_t>(p.x - bx0));
                continue;
            }
            if (f->row != y) {
                f->field.Measure(s, py, f->reach, f->x0, f->x1, f->offsets);
                f->row = y;
            }
            // A stroked shape covers nothing beyond its field's runs within reach.
            for (const auto& [start, stop] : f->field.Covered()) {
                const int x = std::max(start, p.x), end = std::min(stop, p.x + p.n);
                if (x < end) {
                    DrawPiece(s, &f->field, reach, x, end - x, py, paint, run, planes,
                              static_cast<size_t>(x - bx0));
                }
            }
        }
        ToBytes(planes[0] + from, planes[1] + from, planes[2] + from, planes[3] + from,
                static_cast<int>(width), pixels.data());
        const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
        clear(static_cast<size_t>(lo));
        image.rgba.insert(image.rgba.end(), bytes, bytes + width * sizeof pixels[0]);
        clear(static_cast<size_t>(w - hi));
    }
    clear(static_cast<size_t>(w) * (h - by1));
    return image;
}

}  // namespace host
