// Reading sprite definition files into resolved shapes, and the sprite book (SpriteSynth.h).
#include "host/assets/SpriteSynth.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "host/assets/AssetReader.h"
#include "host/assets/SpriteStrokes.h"

namespace host {

namespace {

// Turns one definition file's JSON into SpriteShape values, using the field checks of AssetReader.
// Sprite walks a definition and calls Shape for each entry, Shape calls Paint and then Shade, and
// colours go through Colour. Each method returns false at the first fault, with the message left
// in `error`. The output may then be half filled, so a caller must drop it, as AddDefinitions
// does.
class Reader : public AssetReader {
  public:
    // Accepts three spellings: a list of numbers from 0 to 255, a hex string, or an object derived
    // from another colour. All end as straight RGBA from 0 to 1, the form that SpriteShape::Stop
    // holds.
    bool Colour(const Json& v, const std::string& path, float rgba[4]) {
        const Json* r = Resolve(v, path);
        if (!r) return false;
        if (r->IsArray()) {
            if (r->Size() != 3 && r->Size() != 4) {
                return Fail(path, "expected [r, g, b] or [r, g, b, a]");
            }
            // Alpha is preset on the 0 to 255 scale because the loop may read only three numbers
            // and the division below covers all four. [255, 128, 0] becomes 1, 0.502, 0 and alpha
            // 1.
            rgba[3] = 255;
            for (size_t i = 0; i < r->Size(); ++i) {
                if (!Number(r->At(i), path + "[" + std::to_string(i) + "]", &rgba[i], 0, 255)) {
                    return false;
                }
            }
            for (int i = 0; i < 4; ++i) rgba[i] /= 255.0f;
            return true;
        }
        if (r->IsString() && !r->AsString().empty() && r->AsString()[0] == '#') {
            const std::string& s = r->AsString();
            if (s.size() != 7 && s.size() != 9) return Fail(path, "expected #rrggbb or #rrggbbaa");
            // Opaque unless the string has a fourth pair. Here the preset is already on the 0 to 1
            // scale, since each pair is divided as it is stored.
            rgba[3] = 1;
            // `i` stands on the first digit of each pair, at 1, 3, 5 and 7, so i / 2 gives
            // channels 0 to 3. The length check above ensures that s[i + 1] exists. For #ff8000
            // the pairs are 255, 128 and 0.
            for (size_t i = 1; i < s.size(); i += 2) {
                unsigned byte = 0;
                for (size_t k = i; k < i + 2; ++k) {
                    const char c = s[k];
                    const int d = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                    if (d < 0) return Fail(path, "bad hex digit");
                    byte = byte * 16 + static_cast<unsigned>(d);
                }
                rgba[i / 2] = static_cast<float>(byte) / 255.0f;
            }
            return true;
        }
        if (r->IsObject()) {
            // A colour made from another, keeping its alpha: colour 0 (clear) stays clear in
            // every highlight and shadow made from it.
            if (!Keys(*r, path, {"base", "lighten", "darken", "alpha"})) return false;
            // The base is read by Colour itself, so it can be any of the three forms, including
            // another derived colour.
            const Json* base = Required(*r, "base", path);
            float lighten = 0, darken = 0, alpha = 1;
            if (!base || !Colour(*base, path + ".base", rgba) ||
                !Optional(*r, "lighten", path, &lighten, 0, 1) ||
                !Optional(*r, "darken", path, &darken, 0, 1) ||
                !Optional(*r, "alpha", path, &alpha, 0, 1)) {
                return false;
            }
            // Lighten moves a channel toward 1 by that share of the remaining distance, then
            // darken scales the result toward 0. With 0.4, lighten 0.5 and darken 0.5, it goes to
            // 0.7 and then 0.35. Swapping the two steps would give a different colour.
            for (int i = 0; i < 3; ++i) {
                rgba[i] = (rgba[i] + (1 - rgba[i]) * lighten) * (1 - darken);
            }
            // Multiplied rather than replaced, so a half-clear base at alpha 0.5 stays half clear
            // when "alpha" is 0.5 too, ending at 0.25.
            rgba[3] *= alpha;
            return true;
        }
        return Fail(path, "expected a colour");
    }

    bool Paint(const Json& shape, const std::string& path, SpriteShape* out);
    bool Shade(const Json& v, const std::string& path, SpriteShape* out);
    bool Shape(const Json& v, const std::string& path, SpriteShape* out);
    bool Sprite(const std::string& pattern, const Json& def, const std::string& path,
                std::vector<std::pair<std::string, SpriteDef>>* out);
};

// Reads the colour source of a shape. A plain fill becomes a single stop, while a gradient fills
// gx0 to gy1 and its list of stops. Shape must call this before it applies the offset, because the
// gradient points are set here.
bool Reader::Paint(const Json& shape, const std::string& path, SpriteShape* out) {
    const bool hasFill = shape.Contains("fill"), hasGradient = shape.Contains("gradient");
    // Equal flags mean that both fields are given or neither is, and both cases are refused.
    if (hasFill == hasGradient) return Fail(path + ".fill", "give either fill or gradient");
    // One stop must exist before Colour writes into stops[0]. A gradient replaces the list further
    // down.
    out->stops.assign(1, {});
    if (hasFill) {
        out->paint = SpriteShape::Paint::Fill;
        return Colour(shape.Get("fill"), path + ".fill", out->stops[0].rgba);
    }
    const std::string gpath = path + ".gradient";
    const Json& g = shape.Get("gradient");
    if (!g.IsObject()) return Fail(gpath, "expected an object");
    const std::string& type = g.Get("type").AsString();
    const Json* stops = nullptr;
    if (type == "linear") {
        out->paint = SpriteShape::Paint::Linear;
        const Json *from = nullptr, *to = nullptr;
        if (!Keys(g, gpath, {"type", "from", "to", "stops"}) ||
            !(from = Required(g, "from", gpath)) || !(to = Required(g, "to", gpath)) ||
            !Point(*from, gpath + ".from", &out->gx0, &out->gy0) ||
            !Point(*to, gpath + ".to", &out->gx1, &out->gy1)) {
            return false;
        }
        // A linear gradient needs a direction, and equal end points would give it zero length.
        if (out->gx0 == out->gx1 && out->gy0 == out->gy1) return Fail(gpath + ".to", "equals from");
    } else if (type == "radial") {
        out->paint = SpriteShape::Paint::Radial;
        const Json *center = nullptr, *radius = nullptr;
        if (!Keys(g, gpath, {"type", "center", "radius", "stops"}) ||
            !(center = Required(g, "center", gpath)) || !(radius = Required(g, "radius", gpath)) ||
            !Point(*center, gpath + ".center", &out->gx0, &out->gy0) ||
            !Number(*radius, gpath + ".radius", &out->gx1, 0.01, 1e5)) {
            return false;
        }
    } else {
        return Fail(gpath + ".type", "expected linear or radial");
    }
    if (!(stops = Required(g, "stops", gpath))) return false;
    if (!stops->IsArray() || stops->Size() == 0) return Fail(gpath + ".stops", "expected a list");
    // Sized in one go, so each stop can be written in place by its index and compared with the one
    // before it.
    out->stops.assign(stops->Size(), {});
    for (size_t i = 0; i < stops->Size(); ++i) {
        const std::string spath = gpath + ".stops[" + std::to_string(i) + "]";
        const Json& s = stops->At(i);
        if (!s.IsArray() || s.Size() != 2) return Fail(spath, "expected [position, colour]");
        if (!Number(s.At(0), spath + "[0]", &out->stops[i].at, 0, 1) ||
            !Colour(s.At(1), spath + "[1]", out->stops[i].rgba)) {
            return false;
        }
        // Equal positions are allowed, which makes a hard change of colour possible; only a step
        // backwards is refused. Positions 0, 0.5, 0.5, 1 pass, and 0, 0.6, 0.5 fail at the third
        // stop.
        if (i > 0 && out->stops[i].at < out->stops[i - 1].at) {
            return Fail(spath + "[0]", "stops must be in order");
        }
    }
    return true;
}

// Reads the lighting of a shape and turns the light into unit vectors for the rasterizer. When
// "bevel" is left out, Shape works out its value afterwards, because that depends on the shape's
// size.
bool Reader::Shade(const Json& v, const std::string& path, SpriteShape* out) {
    if (!v.IsObject()) return Fail(path, "expected an object");
    if (!Keys(v, path, {"light", "ambient", "diffuse", "specular", "shininess", "bevel"})) {
        return false;
    }
    // The default light comes from the upper left, in front of the canvas, as y runs downward. An
    // explicit "light" overwrites all three parts.
    float l[3] = {-0.45f, -0.6f, 0.66f};
    if (v.Contains("light")) {
        const Json* r = Resolve(v.Get("light"), path + ".light");
        if (!r) return false;
        if (!r->IsArray() || r->Size() != 3) return Fail(path + ".light", "expected [x, y, z]");
        for (size_t i = 0; i < 3; ++i) {
            if (!Number(r->At(i), path + ".light[" + std::to_string(i) + "]", &l[i], -1, 1)) {
                return false;
            }
        }
    }
    // The given vector needs no particular length, since it is scaled to unit length here. [0, 0,
    // 0.5] and [0, 0, 1] give the same light. Near-zero vectors are refused before the division.
    const float len = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    if (len < 1e-3f) return Fail(path + ".light", "must not be zero");
    for (int i = 0; i < 3; ++i) out->light[i] = l[i] / len;
    // Blinn's half vector, the viewer looking down -z.
    const float h[3] = {out->light[0], out->light[1], out->light[2] + 1};
    const float hl = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    // A light pointing straight away from the viewer, [0, 0, -1], makes the sum zero and leaves
    // nothing to normalise, so the half vector falls back to [0, 0, 1].
    for (int i = 0; i < 3; ++i) out->half[i] = hl > 1e-6f ? h[i] / hl : (i == 2 ? 1.0f : 0.0f);
    out->shaded = true;
    // Set before the optional reads below, so that a field left out of the JSON keeps this value
    // instead of the zeros in SpriteShape.
    out->ambient = 0.6f, out->diffuse = 0.6f, out->specular = 0.4f, out->shininess = 20;
    return Optional(v, "ambient", path, &out->ambient, 0, 4) &&
           Optional(v, "diffuse", path, &out->diffuse, 0, 4) &&
           Optional(v, "specular", path, &out->specular, 0, 4) &&
           Optional(v, "shininess", path, &out->shininess, 1, 1000) &&
           Optional(v, "bevel", path, &out->bevel, 0.01, 1e5);
}

// Reads the geometry by type first, then the fields shared by all types. The later steps depend on
// that order: the offset moves points that the type branch and Paint have filled in, and the
// default bevel needs both the size and `grow`.
bool Reader::Shape(const Json& v, const std::string& path, SpriteShape* out) {
    if (!v.IsObject()) return Fail(path, "expected an object");
    const std::string& type = v.Get("type").AsString();
    const Json *center = nullptr, *p = nullptr, *q = nullptr;
    float dx = 0, dy = 0;
    if (type == "circle" || type == "ring") {
        const bool ring = type == "ring";
        out->kind = ring ? SpriteShape::Kind::Ring : SpriteShape::Kind::Circle;
        const bool known = ring ? Keys(v, path,
                                       {"type", "center", "outer", "inner", "fill", "gradient",
                                        "shade", "offset", "grow", "soft", "opacity"})
                                : Keys(v, path,
                                       {"type", "center", "radius", "fill", "gradient", "shade",
                                        "offset", "grow", "soft", "opacity"});
        if (!known || !(center = Required(v, "center", path)) ||
            !Point(*center, path + ".center", &out->cx, &out->cy) ||
            !(p = Required(v, ring ? "outer" : "radius", path)) ||
            !Number(*p, path + (ring ? ".outer" : ".radius"), &out->a, 0.01)) {
            return false;
        }
        if (ring &&
            (!(q = Required(v, "inner", path)) || !Number(*q, path + ".inner", &out->b, 0))) {
            return false;
        }
        // The band of a ring must have some thickness, as the default bevel below is half of it.
        // An inner radius of 0 is allowed.
        if (ring && out->b >= out->a) return Fail(path + ".inner", "must be less than outer");
    } else if (type == "rect" || type == "roundrect") {
        const bool round = type == "roundrect";
        out->kind = round ? SpriteShape::Kind::RoundRect : SpriteShape::Kind::Rect;
        const bool known = round ? Keys(v, path,
                                        {"type", "rect", "radius", "fill", "gradient", "shade",
                                         "offset", "grow", "soft", "opacity"})
                                 : Keys(v, path,
                                        {"type", "rect", "fill", "gradient", "shade", "offset",
                                         "grow", "soft", "opacity"});
        if (!known || !(p = Required(v, "rect", path))) {
            return false;
        }
        const Json* r = Resolve(*p, path + ".rect");
        if (!r) return false;
        if (!r->IsArray() || r->Size() != 4) return Fail(path + ".rect", "expected [x, y, w, h]");
        float x = 0, y = 0, w = 0, h = 0;
        if (!Number(r->At(0), path + ".rect[0]", &x) || !Number(r->At(1), path + ".rect[1]", &y) ||
            !Number(r->At(2), path + ".rect[2]", &w, 0.01) ||
            !Number(r->At(3), path + ".rect[3]", &h, 0.01)) {
            return false;
        }
        // The JSON gives a corner and a size, but the shape holds a centre and half sizes. [10,
        // 20, 40, 30] becomes a = 20, b = 15 and centre (30, 35). The corner radius read next may
        // then be at most 15.
        out->a = w / 2, out->b = h / 2, out->cx = x + out->a, out->cy = y + out->b;
        if (round && (!(q = Required(v, "radius", path)) ||
                      !Number(*q, path + ".radius", &out->corner, 0, std::min(out->a, out->b)))) {
            return false;
        }
    } else if (type == "text") {
        out->kind = SpriteShape::Kind::Strokes;
        if (!Keys(v, path,
                  {"type", "text", "center", "origin", "height", "stroke", "spacing", "slant",
                   "fill", "gradient", "shade", "offset", "grow", "soft", "opacity"}) ||
            !ReadTextShape(*this, v, path, out)) {
            return false;
        }
    } else if (type == "strokes") {
        out->kind = SpriteShape::Kind::Strokes;
        if (!Keys(v, path,
                  {"type", "paths", "width", "fill", "gradient", "shade", "offset", "grow", "soft",
                   "opacity"}) ||
            !ReadStrokesShape(*this, v, path, out)) {
            return false;
        }
    } else {
        return Fail(path + ".type", "expected circle, ring, rect, roundrect, text or strokes");
    }
    // Only read here, into locals that stay 0 when the field is missing. It is applied after
    // Paint, once the gradient points are known.
    if (v.Contains("offset") && !Point(v.Get("offset"), path + ".offset", &dx, &dy)) return false;
    if (!Optional(v, "grow", path, &out->grow) ||
        !Optional(v, "soft", path, &out->soft, 0.5, 1e3) ||
        !Optional(v, "opacity", path, &out->opacity, 0, 1) || !Paint(v, path, out)) {
        return false;
    }
    // Offset moves the shape and its gradient together, as a drop shadow wants.
    out->cx += dx, out->cy += dy, out->gx0 += dx, out->gy0 += dy;
    // For a radial gradient gx1 holds the radius, which must not change when the shape moves.
    if (out->paint == SpriteShape::Paint::Linear) out->gx1 += dx, out->gy1 += dy;
    // Only the start moves, because dx and dy in a capsule are a run relative to it. The letter
    // boxes on the next line hold absolute corners, so both corners move. If the boxes stayed
    // behind, they would no longer surround their capsules.
    for (auto& c : out->capsules) c.x0 += dx, c.y0 += dy;
    for (auto& l : out->letters) l.x0 += dx, l.x1 += dx, l.y0 += dy, l.y1 += dy;
    if (v.Contains("shade") && !Shade(v.Get("shade"), path + ".shade", out)) return false;
    if (out->shaded && !v.Get("shade").Contains("bevel")) {
        // By default the whole shape bulges: a tube for a ring or a stroke, a dome for a circle.
        const float inradius = out->kind == SpriteShape::Kind::Circle    ? out->a
                               : out->kind == SpriteShape::Kind::Strokes ? out->a
                               : out->kind == SpriteShape::Kind::Ring    ? (out->a - out->b) / 2
                                                                         : std::min(out->a, out->b);
        // A ring with outer 10, inner 6 and grow 1 gets (10 - 6) / 2 + 1 = 3. The floor of 0.5
        // keeps the bevel above zero when a negative `grow` uses up the whole inradius.
        out->bevel = std::max(0.5f, inradius + out->grow);
    }
    return true;
}

// A placeholder's axis, its digits checked already. By hand: std::stoul's out-of-range error
// would bring a printf into the web module.
size_t AxisIndex(const std::string& digits) {
    size_t index = 0;
    for (const char c : digits) index = index * 10 + static_cast<size_t>(c - '0');
    return index;
}

// A family name carries a placeholder {i} for each axis i of its table.
bool CheckPattern(const std::string& name, size_t axes, std::string* why) {
    // Marks the axes that the name mentions. An axis without a placeholder would give the same
    // name to each of its rows, so the final loop refuses it. A placeholder may appear more than
    // once.
    std::vector<bool> seen(axes, false);
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '}') {
            *why = "unmatched }";
            return false;
        }
        if (name[i] != '{') continue;
        const size_t close = name.find('}', i);
        const std::string index =
            name.substr(i + 1, close == std::string::npos ? 0 : close - i - 1);
        // The order of these tests matters: AxisIndex runs only on one or two plain digits, so its
        // result is at most 99. Without a family `axes` is 0, and any placeholder is refused.
        if (close == std::string::npos || index.empty() || index.size() > 2 ||
            index.find_first_not_of("0123456789") != std::string::npos ||
            AxisIndex(index) >= axes) {
            *why = "placeholder without a matching family axis";
            return false;
        }
        seen[AxisIndex(index)] = true;
        i = close;
    }
    for (size_t i = 0; i < axes; ++i) {
        if (!seen[i]) {
            *why = "family axis " + std::to_string(i) + " has no {" + std::to_string(i) +
                   "} in the name";
            return false;
        }
    }
    return true;
}

// Puts the row ids in place of the placeholders: "b{1}_{0}" with ids "red" and "2" gives "b2_red".
// It needs a pattern that CheckPattern has accepted, because it does not check the braces or the
// index again.
std::string Expand(const std::string& pattern, const std::vector<std::string>& ids) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            out += pattern[i];
            continue;
        }
        const size_t close = pattern.find('}', i);
        out += ids[AxisIndex(pattern.substr(i + 1, close - i - 1))];
        i = close;
    }
    return out;
}

// Expands one definition into one sprite, or into one for each combination of family rows, and
// appends them to `out`. The shapes are read again for each combination, since their variables may
// differ.
bool Reader::Sprite(const std::string& pattern, const Json& def, const std::string& path,
                    std::vector<std::pair<std::string, SpriteDef>>* out) {
    if (!def.IsObject()) return Fail(path, "expected an object");
    if (!Keys(def, path, {"size", "shapes", "family"})) return false;
    // Holds what all the expanded sprites share, which is the size. Its shape list stays empty, so
    // each copy starts without shapes.
    SpriteDef base;
    const Json* size = Required(def, "size", path);
    if (!size) return false;
    if (!size->IsArray() || size->Size() != 2 || !size->At(0).IsInteger() ||
        !size->At(1).IsInteger() || size->At(0).AsInt() < 1 || size->At(0).AsInt() > 4096 ||
        size->At(1).AsInt() < 1 || size->At(1).AsInt() > 4096) {
        return Fail(path + ".size", "expected [width, height], whole pixels from 1 to 4096");
    }
    base.width = static_cast<int>(size->At(0).AsInt());
    base.height = static_cast<int>(size->At(1).AsInt());
    const Json* shapes = Required(def, "shapes", path);
    if (!shapes) return false;
    if (!shapes->IsArray() || shapes->Size() == 0) return Fail(path + ".shapes", "expected a list");

    // The table: one axis per placeholder, each row an id and the variables it sets.
    const Json& family = def.Get("family");
    // Outer index the axis, inner index the row. The variables are pointers into the definition's
    // JSON, not copies, so that document must stay alive and unchanged until the expansion ends.
    std::vector<std::vector<std::pair<std::string, std::map<std::string, const Json*>>>> axes;
    if (def.Contains("family")) {
        if (!family.IsArray() || family.Size() == 0 || family.Size() > 9) {
            return Fail(path + ".family", "expected a list of 1 to 9 axes");
        }
        size_t count = 1;
        for (size_t a = 0; a < family.Size(); ++a) {
            const std::string apath = path + ".family[" + std::to_string(a) + "]";
            const Json& axis = family.At(a);
            if (!axis.IsArray() || axis.Size() == 0) return Fail(apath, "expected a list of rows");
            count *= axis.Size();
            // Checked after each axis, so a large table is refused before any sprite is built.
            // Axes of 100 and 100 rows just pass, while 101 and 100 do not.
            if (count > 10000) return Fail(path + ".family", "expands to over 10000 sprites");
            axes.emplace_back();
            for (size_t r = 0; r < axis.Size(); ++r) {
                const std::string rpath = apath + "[" + std::to_string(r) + "]";
                const Json& row = axis.At(r);
                const Json& id = row.Get("id");
                if (!row.IsObject() || !(id.IsString() || id.IsInteger())) {
                    return Fail(rpath + ".id", "expected a row with a string or whole number id");
                }
                axes.back().emplace_back(id.IsString() ? id.AsString() : std::to_string(id.AsInt()),
                                         std::map<std::string, const Json*>{});
                for (const auto& [key, value] : row.Members()) {
                    if (key != "id") axes.back().back().second[key] = &value;
                }
            }
        }
    }
    std::string why;
    if (!CheckPattern(pattern, axes.size(), &why)) return Fail(path, why);

    // The current row of each axis, counted up like an odometer. Without a family it is empty, and
    // the loop below runs exactly once.
    std::vector<size_t> at(axes.size(), 0);
    for (;;) {
        std::map<std::string, const Json*> rowVars;
        std::vector<std::string> ids;
        for (size_t a = 0; a < axes.size(); ++a) {
            ids.push_back(axes[a][at[a]].first);
            // When two axes set the same variable, the later axis wins.
            for (const auto& kv : axes[a][at[a]].second) rowVars[kv.first] = kv.second;
        }
        // The readers see this combination's variables through `vars`. It points to a local of
        // this pass, so both ways out of the shape loop must reset it to null.
        vars = &rowVars;
        SpriteDef sprite = base;
        const std::string name = Expand(pattern, ids);
        for (size_t i = 0; i < shapes->Size(); ++i) {
            sprite.shapes.emplace_back();
            if (!Shape(shapes->At(i), path + ".shapes[" + std::to_string(i) + "]",
                       &sprite.shapes.back())) {
                vars = nullptr;
                // The path alone names the shared definition, so the message also says which
                // expanded sprite failed.
                if (!axes.empty()) error += " (for " + name + ")";
                return false;
            }
        }
        vars = nullptr;
        out->emplace_back(name, std::move(sprite));
        // Next row of the table, last axis fastest.
        size_t a = axes.size();
        while (a > 0 && ++at[a - 1] == axes[a - 1].size()) at[--a] = 0;
        // With axes of 2 and 3 rows the order is (0,0), (0,1), (0,2), (1,0) and so on. After (1,2)
        // both wheels wrap to 0, `a` reaches 0 and the table is done.
        if (a == 0) return true;
    }
}

}  // namespace

// Works in three steps: read everything into `added`, check the names, then move the sprites into
// the book. Nothing touches sprites_ until the first two have passed, so a refused file leaves the
// book as it was.
bool SpriteBook::AddDefinitions(const Json& doc, const std::string& fileName, Log& log) {
    Reader reader;
    std::vector<std::pair<std::string, SpriteDef>> added;
    const Json& sprites = doc.Get("sprites");
    if (!doc.IsObject() || !sprites.IsObject()) {
        reader.Fail("sprites", "expected an object of sprites by name");
    } else if (reader.Keys(doc, "", {"sprites"})) {
        for (const auto& [name, def] : sprites.Members()) {
            if (!reader.Sprite(name, def, "sprites." + name, &added)) break;
        }
    }
    // Catches names repeated within this file, which sprites_ cannot show yet. Two families, or
    // two rows with the same id, can expand to one name.
    std::set<std::string> seen;
    for (const auto& entry : added) {
        // Skips the name check when reading has already failed, and stops after the first clash,
        // so that the first error is the one logged.
        if (!reader.error.empty()) break;
        if (sprites_.count(entry.first) || !seen.insert(entry.first).second) {
            reader.Fail("sprites." + entry.first, "name already defined");
        }
    }
    if (!reader.error.empty()) {
        log.Error(fileName + ": " + reader.error, "Assets");
        return false;
    }
    for (auto& entry : added) sprites_.emplace(std::move(entry.first), std::move(entry.second));
    return true;
}

bool SpriteBook::Has(const std::string& name) const {
    return sprites_.count(name) != 0;
}

// The order comes from the std::map, which iterates by key.
std::vector<std::string> SpriteBook::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : sprites_) names.push_back(entry.first);
    return names;
}

std::shared_ptr<const Image> SpriteBook::Generate(const std::string& name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    return std::make_shared<const Image>(RasterizeSprite(it->second));
}

// The pointer refers to the book's own entry and must not outlive the book. Adding definitions
// later does not disturb it, because std::map keeps its entries in place on insertion.
const SpriteDef* SpriteBook::Find(const std::string& name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace host
