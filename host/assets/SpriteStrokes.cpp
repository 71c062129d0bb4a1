// Stroked sprite shapes: text in our stroke font and drawn paths, laid out as capsules.
#include "host/assets/SpriteStrokes.h"

#include <algorithm>
#include <vector>

#include "host/assets/StrokeFont.h"

namespace host {

namespace {

// A stroked shape is built letter by letter (a glyph, or one drawn path): each piece a capsule,
// the letter's box grown around their spines.
class LetterBuilder {
  public:
    explicit LetterBuilder(SpriteShape* out)
        : out_(out),
          letter_{static_cast<unsigned>(out->capsules.size()), 0, 1e9f, 1e9f, -1e9f, -1e9f} {}

    void Add(float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        out_->capsules.push_back({x0, y0, dx, dy, len2 > 1e-12f ? 1 / len2 : 0.0f});
        letter_.x0 = std::min({letter_.x0, x0, x1});
        letter_.x1 = std::max({letter_.x1, x0, x1});
        letter_.y0 = std::min({letter_.y0, y0, y1});
        letter_.y1 = std::max({letter_.y1, y0, y1});
    }

    void Close() {
        letter_.end = static_cast<unsigned>(out_->capsules.size());
        out_->letters.push_back(letter_);
    }

  private:
    SpriteShape* out_;
    SpriteShape::Letter letter_;
};

}  // namespace

// Lays the string out in the stroke font: `height` is the capitals' full height, round caps
// included, so the letters fill exactly that band, and letters stand `spacing` apart edge to edge.
bool ReadTextShape(AssetReader& r, const Json& v, const std::string& path, SpriteShape* out) {
    const Json* text = r.Required(v, "text", path);
    if (!text || !(text = r.Resolve(*text, path + ".text"))) return false;
    if (!text->IsString() || text->AsString().empty()) {
        return r.Fail(path + ".text", "expected a string of at least one character");
    }
    const std::string& chars = text->AsString();
    std::vector<const StrokeGlyph*> glyphs;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char c = chars[i];
        glyphs.push_back(FindStrokeGlyph(c));
        if (glyphs.back()) continue;
        const auto byte = static_cast<unsigned char>(c);
        const std::string what = byte >= 0x20 && byte < 0x7f ? std::string("'") + c + "'"
                                                             : "byte " + std::to_string(byte);
        return r.Fail(path + ".text", "no glyph for " + what + " at " + std::to_string(i) +
                                          " (the font draws " + StrokeFontCoverage() + ")");
    }
    const Json* height = r.Required(v, "height", path);
    float h = 0;
    if (!height || !r.Number(*height, path + ".height", &h, 1, 4096)) return false;
    float stroke = h / 5;
    if (!r.Optional(v, "stroke", path, &stroke, 0.5, 4096)) return false;
    if (stroke >= h) return r.Fail(path + ".stroke", "must be less than height");
    float spacing = stroke / 2, slant = 0;
    if (!r.Optional(v, "spacing", path, &spacing) || !r.Optional(v, "slant", path, &slant, -1, 1)) {
        return false;
    }
    if (v.Contains("center") == v.Contains("origin")) {
        return r.Fail(path + ".center", "give either center or origin");
    }
    float px = 0, py = 0;
    const bool centred = v.Contains("center");
    if (!r.Point(v.Get(centred ? "center" : "origin"), path + (centred ? ".center" : ".origin"),
                 &px, &py)) {
        return false;
    }

    // A letter spans its spines plus a stroke; a space, having none, only its width.
    const float unit = (h - stroke) / kStrokeFontCapHeight;
    const auto advance = [&](const StrokeGlyph* g) {
        return g->width * unit + (g->segments.empty() ? 0 : stroke);
    };
    float width = spacing * static_cast<float>(glyphs.size() - 1);
    for (const StrokeGlyph* g : glyphs) width += advance(g);
    const float left = centred ? px - width / 2 : px, top = centred ? py - h / 2 : py;
    out->a = stroke / 2;
    out->cx = left + width / 2, out->cy = top + h / 2;
    // A slant leans the tops right (negative: left) about the middle of the line, so centred
    // text stays centred.
    const auto X = [&](float x, float y) { return x + slant * (out->cy - y); };
    float x = left + stroke / 2;
    const float y = top + stroke / 2;
    for (const StrokeGlyph* g : glyphs) {
        if (!g->segments.empty()) {
            LetterBuilder letter(out);
            for (const auto& seg : g->segments) {
                const float y0 = y + seg.y0 * unit, y1 = y + seg.y1 * unit;
                letter.Add(X(x + seg.x0 * unit, y0), y0, X(x + seg.x1 * unit, y1), y1);
            }
            letter.Close();
        }
        x += advance(g) + spacing;
    }
    return true;
}

// Polylines drawn as round-capped, round-joined strokes, each path one letter; a path of a single
// point is a dot.
bool ReadStrokesShape(AssetReader& r, const Json& v, const std::string& path, SpriteShape* out) {
    const Json* width = r.Required(v, "width", path);
    float w = 0;
    if (!width || !r.Number(*width, path + ".width", &w, 0.01, 4096)) return false;
    const Json* paths = r.Required(v, "paths", path);
    if (!paths || !(paths = r.Resolve(*paths, path + ".paths"))) return false;
    if (!paths->IsArray() || paths->Size() == 0) {
        return r.Fail(path + ".paths", "expected a list of paths");
    }
    for (size_t i = 0; i < paths->Size(); ++i) {
        const std::string ppath = path + ".paths[" + std::to_string(i) + "]";
        const Json* points = r.Resolve(paths->At(i), ppath);
        if (!points) return false;
        if (!points->IsArray() || points->Size() == 0) {
            return r.Fail(ppath, "expected a list of at least one [x, y] point");
        }
        LetterBuilder letter(out);
        float x0 = 0, y0 = 0;
        if (!r.Point(points->At(0), ppath + "[0]", &x0, &y0)) return false;
        if (points->Size() == 1) letter.Add(x0, y0, x0, y0);
        for (size_t k = 1; k < points->Size(); ++k) {
            float x1 = 0, y1 = 0;
            if (!r.Point(points->At(k), ppath + "[" + std::to_string(k) + "]", &x1, &y1)) {
                return false;
            }
            letter.Add(x0, y0, x1, y1);
            x0 = x1, y0 = y1;
        }
        letter.Close();
    }
    out->a = w / 2;
    return true;
}

}  // namespace host
