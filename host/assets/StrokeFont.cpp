// The stroke font's glyphs, drawn as polylines and arcs (StrokeFont.h).
#include "host/assets/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

namespace {

using Segments = std::vector<StrokeGlyph::Segment>;

// Draws polylines into a glyph: M starts one, L and A carry it on.
class Pen {
  public:
    explicit Pen(Segments* out) : out_(out) {}

    Pen& M(float x, float y) {
        x_ = x, y_ = y, down_ = true;
        return *this;
    }
    Pen& L(float x, float y) {
        // A line of no length is dropped, because a segment with both ends alike stands for a dot.
        // The comparison is exact: an arc start that differs from the pen position by rounding
        // still adds a tiny piece.
        if (x != x_ || y != y_) out_->push_back({x_, y_, x, y});
        x_ = x, y_ = y;
        return *this;
    }
    // An elliptic arc about (cx, cy) from angle `from` to `to` in degrees, 0 along +x and 90
    // along +y (down); it starts a polyline when none is open and joins the open one otherwise.
    // Pieces of at most 7.5 degrees keep a shaded stroke free of visible facets.
    Pen& A(float cx, float cy, float rx, float ry, float from, float to) {
        // A quarter turn takes 90 / 7.5 = 12 pieces. The max keeps one step when both angles are
        // equal, so the division by steps stays defined.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 7.5f)));
        for (int i = 0; i <= steps; ++i) {
            // `to` may be below `from`, which runs the arc backwards: -40 to -180 goes from the
            // upper right over the top to the left.
            const float t = (from + (to - from) * i / steps) * std::numbers::pi_v<float> / 180;
            const float x = cx + rx * std::cos(t), y = cy + ry * std::sin(t);
            if (i == 0 && !down_) {
                M(x, y);
            } else {
                L(x, y);
            }
        }
        return *this;
    }
    // Lifts the pen so that a following arc starts its own polyline. The pen position stays where
    // it was and L does not check down_, so a line after a dot needs an M first.
    void Dot(float x, float y) {
        out_->push_back({x, y, x, y});
        down_ = false;
    }

  private:
    Segments* out_;
    float x_ = 0, y_ = 0;
    bool down_ = false;
};

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct Entry {
    char c;
    void (*draw)(Pen&);
};

// Capitals 6 units tall and mostly 4 wide; round letters are stadiums (half circles joined by
// straight sides), which keeps them chunky under thick strokes.
const Entry kGlyphs[] = {
    {'A',
     [](Pen& p) {
         p.M(0, 6).L(1.6f, 0).L(2.4f, 0).L(4, 6);
         // The crossbar ends lie on the legs: at y = 4 the left leg is at 1.6 * (6 - 4) / 6 =
         // 0.53, and the right one mirrors it at 4 - 0.53 = 3.47.
         p.M(0.53f, 4).L(3.47f, 4);
     }},
    {'B',
     [](Pen& p) {
         p.M(0, 0).L(0, 6);
         // The upper bowl reaches x = 2.2 + 1.5 = 3.7 and the lower one 2.4 + 1.6 = 4, so the
         // letter is wider at the bottom.
         p.M(0, 0).L(2.2f, 0).A(2.2f, 1.5f, 1.5f, 1.5f, -90, 90).L(0, 3);
         p.M(0, 3).L(2.4f, 3).A(2.4f, 4.5f, 1.6f, 1.5f, -90, 90).L(0, 6);
     }},
    {'C', [](Pen& p) { p.A(2, 2, 2, 2, -40, -180).L(0, 4).A(2, 4, 2, 2, 180, 40); }},
    {'D',
     [](Pen& p) {
         p.M(0, 0).L(1.8f, 0).A(1.8f, 2.2f, 2.2f, 2.2f, -90, 0).L(4, 3.8f);
         p.A(1.8f, 3.8f, 2.2f, 2.2f, 0, 90).L(0, 6).L(0, 0);
     }},
    {'E',
     [](Pen& p) {
         p.M(3.5f, 0).L(0, 0).L(0, 6).L(3.5f, 6);
         p.M(0, 3).L(3, 3);
     }},
    {'F',
     [](Pen& p) {
         p.M(3.5f, 0).L(0, 0).L(0, 6);
         p.M(0, 3).L(3, 3);
     }},
    {'G',
     [](Pen& p) {
         p.A(2, 2, 2, 2, -40, -180).L(0, 4).A(2, 4, 2, 2, 180, 0).L(4, 3.2f).L(2.4f, 3.2f);
     }},
    {'H',
     [](Pen& p) {
         p.M(0, 0).L(0, 6);
         p.M(4, 0).L(4, 6);
         p.M(0, 3).L(4, 3);
     }},
    {'I', [](Pen& p) { p.M(0, 0).L(0, 6); }},
    {'J', [](Pen& p) { p.M(3.5f, 0).L(3.5f, 4.25f).A(1.75f, 4.25f, 1.75f, 1.75f, 0, 165); }},
    {'K',
     [](Pen& p) {
         p.M(0, 0).L(0, 6);
         p.M(4, 0).L(0, 3.6f);
         // The lower arm starts on the upper one, which at x = 1.5 has y = 3.6 * (1 - 1.5 / 4) =
         // 2.25.
         p.M(1.5f, 2.25f).L(4, 6);
     }},
    {'L', [](Pen& p) { p.M(0, 0).L(0, 6).L(3.5f, 6); }},
    {'M', [](Pen& p) { p.M(0, 6).L(0, 0).L(2.5f, 4).L(5, 0).L(5, 6); }},
    {'N', [](Pen& p) { p.M(0, 6).L(0, 0).L(4, 6).L(4, 0); }},
    {'O', [](Pen& p) { p.A(2, 2, 2, 2, 180, 360).L(4, 4).A(2, 4, 2, 2, 0, 180).L(0, 2); }},
    {'P',
     [](Pen& p) { p.M(0, 6).L(0, 0).L(2.3f, 0).A(2.3f, 1.7f, 1.7f, 1.7f, -90, 90).L(0, 3.4f); }},
    {'Q',
     [](Pen& p) {
         p.A(2, 2, 2, 2, 180, 360).L(4, 4).A(2, 4, 2, 2, 0, 180).L(0, 2);
         // The tail makes this glyph 4.2 wide instead of 4 and dips 0.2 below the baseline.
         p.M(2.6f, 4.4f).L(4.2f, 6.2f);
     }},
    {'R',
     [](Pen& p) {
         p.M(0, 6).L(0, 0).L(2.3f, 0).A(2.3f, 1.7f, 1.7f, 1.7f, -90, 90).L(0, 3.4f);
         p.M(2, 3.4f).L(4, 6);
     }},
    {'S', [](Pen& p) { p.A(2, 1.5f, 2, 1.5f, -25, -270).A(2, 4.5f, 2, 1.5f, -90, 155); }},
    {'T',
     [](Pen& p) {
         p.M(0, 0).L(4, 0);
         p.M(2, 0).L(2, 6);
     }},
    {'U', [](Pen& p) { p.M(0, 0).L(0, 4).A(2, 4, 2, 2, 180, 0).L(4, 0); }},
    {'V', [](Pen& p) { p.M(0, 0).L(2, 6).L(4, 0); }},
    {'W', [](Pen& p) { p.M(0, 0).L(1.3f, 6).L(2.75f, 1.8f).L(4.2f, 6).L(5.5f, 0); }},
    {'X',
     [](Pen& p) {
         p.M(0, 0).L(4, 6);
         p.M(4, 0).L(0, 6);
     }},
    {'Y',
     [](Pen& p) {
         p.M(0, 0).L(2, 3.2f).L(4, 0);
         p.M(2, 3.2f).L(2, 6);
     }},
    {'Z', [](Pen& p) { p.M(0, 0).L(4, 0).L(0, 6).L(4, 6); }},
    {'0',
     [](Pen& p) {
         p.A(1.8f, 1.8f, 1.8f, 1.8f, 180, 360).L(3.6f, 4.2f);
         p.A(1.8f, 4.2f, 1.8f, 1.8f, 0, 180).L(0, 1.8f);
     }},
    {'1', [](Pen& p) { p.M(0, 1.2f).L(1.6f, 0).L(1.6f, 6); }},
    {'2', [](Pen& p) { p.A(1.9f, 1.9f, 1.9f, 1.9f, -160, 15).L(0, 6).L(3.9f, 6); }},
    {'3', [](Pen& p) { p.A(1.9f, 1.5f, 1.9f, 1.5f, -150, 90).A(1.9f, 4.5f, 2, 1.5f, -90, 150); }},
    {'4', [](Pen& p) { p.M(3, 6).L(3, 0).L(0, 4.2f).L(4, 4.2f); }},
    {'5', [](Pen& p) { p.M(3.7f, 0).L(0.3f, 0).L(0.1f, 2.9f).A(1.9f, 4.1f, 2, 1.9f, -125, 150); }},
    {'6',
     [](Pen& p) {
         p.A(2, 4, 2, 2, 0, 360);
         p.M(0, 4).L(0, 2.5f).A(2.3f, 2.5f, 2.3f, 2.5f, 180, 290);
     }},
    {'7', [](Pen& p) { p.M(0, 0).L(3.8f, 0).L(1.3f, 6); }},
    {'8',
     [](Pen& p) {
         p.A(1.9f, 1.5f, 1.65f, 1.5f, 0, 360);
         p.A(1.9f, 4.5f, 1.9f, 1.5f, 0, 360);
     }},
    {'9',
     [](Pen& p) {
         p.A(2, 2, 2, 2, 0, 360);
         p.M(4, 2).L(4, 3.5f).A(1.7f, 3.5f, 2.3f, 2.5f, 0, 110);
     }},
    // A wedge over a dot, far enough apart that thick strokes leave a gap.
    {'!',
     [](Pen& p) {
         // The wedge is centred on x = 0 to line up with the dot; the constructor later moves both
         // right by 0.35.
         p.M(-0.35f, 0).L(0.35f, 0).L(0, 3.3f).L(-0.35f, 0);
         p.Dot(0, 6);
     }},
    {'.', [](Pen& p) { p.Dot(0, 6); }},
    {'+',
     [](Pen& p) {
         p.M(0, 3).L(3.4f, 3);
         p.M(1.7f, 1.3f).L(1.7f, 4.7f);
     }},
    {'-', [](Pen& p) { p.M(0, 3).L(2.4f, 3); }},
};

// Glyphs by character code; the font has nothing past 7-bit ASCII.
struct Font {
    StrokeGlyph glyphs[128];
    // Needed because neither an empty segment list (space) nor a zero width ('I') means that a
    // glyph is missing.
    bool present[128] = {};

    Font() {
        for (const Entry& e : kGlyphs) {
            // The index is not checked here, so table characters must be 7-bit. A second row for
            // the same character would add its segments to the first one's glyph.
            StrokeGlyph& g = glyphs[Code(e.c)];
            Pen pen(&g.segments);
            e.draw(pen);
            // Every glyph starts at x = 0, so its width alone sets the advance.
            float lo = 1e9f, hi = -1e9f;
            // Both ends count, as strokes may run right to left. '!' spans -0.35 to 0.35 and gets
            // width 0.7; '.' gets 0.
            for (const auto& s : g.segments) {
                lo = std::min({lo, s.x0, s.x1}), hi = std::max({hi, s.x0, s.x1});
            }
            for (auto& s : g.segments) s.x0 -= lo, s.x1 -= lo;
            g.width = hi - lo;
            present[Code(e.c)] = true;
        }
        // Space has no segments to measure, so it gets its width by hand and has no row in the
        // table.
        glyphs[Code(' ')].width = 2.4f;
        present[Code(' ')] = true;
    }

    // Where char is signed, a byte such as 0xE9 would be a negative index; through unsigned char
    // it becomes 233, which the lookup rejects.
    static unsigned Code(char c) { return static_cast<unsigned char>(c); }
};

}  // namespace

const StrokeGlyph* FindStrokeGlyph(char c) {
    static const Font font;
    const unsigned i = Font::Code(c);
    // The range test must come first, since it guards the array access.
    return i < 128 && font.present[i] ? &font.glyphs[i] : nullptr;
}

// Written by hand, so it has to change together with kGlyphs.
const char* StrokeFontCoverage() {
    return "A-Z, 0-9, space and ! + - .";
}

}  // namespace host
