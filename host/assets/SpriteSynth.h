// The sprite book: sprites as vector shapes read from JSON, and their rasterizing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/assets/Image.h"
#include "host/core/Log.h"
#include "host/data/Json.h"

namespace host {

// One shape of a sprite, with every variable resolved: what the rasterizer draws.
struct SpriteShape {
    enum class Kind { Circle, Ring, Rect, RoundRect, Strokes };
    enum class Paint { Fill, Linear, Radial };
    struct Stop {
        float at = 0;
        float rgba[4] = {};  // straight, 0..1
    };
    // Strokes (text and drawn paths): round-capped strokes along these spines, in canvas pixels.
    struct Capsule {
        float x0, y0, dx, dy;  // start and run to the end
        float invLength2;      // 1 / (dx^2 + dy^2), 0 for a dot
    };
    // Strokes: one letter's (or path's) capsules, [first, end), and the box around their spines,
    // so a pixel measures only the letters near it.
    struct Letter {
        unsigned first, end;
        float x0, y0, x1, y1;
    };

    Kind kind = Kind::Circle;
    float cx = 0, cy = 0;  // centre (rectangles: the middle; text: the line's; paths: unused)
    float a = 0, b = 0;    // circle: radius; ring: outer, inner; rects: half width, height;
                           // strokes: half the stroke width
    float corner = 0;      // rounded rectangle corner radius
    float grow = 0;        // pushes the edge outward (negative: inward)
    float soft = 1;        // edge falloff width in pixels
    float opacity = 1;
    std::vector<Capsule> capsules;  // strokes only
    std::vector<Letter> letters;    // strokes only; a text's spaces have none

    Paint paint = Paint::Fill;
    std::vector<Stop> stops;                   // Fill uses stops[0]
    float gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;  // linear: from, to; radial: centre, (radius, -)

    bool shaded = false;
    float light[3] = {};  // unit vector toward the light
    float half[3] = {};   // unit half vector between light and viewer
    float ambient = 0, diffuse = 0, specular = 0, shininess = 1, bevel = 0;
};

struct SpriteDef {
    int width = 0, height = 0;
    std::vector<SpriteShape> shapes;
};

// Sprites described as vector shapes in JSON (see docs/assets.md, "Sprites"), rasterized with
// anti-aliased edges on request.
class SpriteBook {
  public:
    // Adds the sprites a definition file describes. A bad definition is refused whole with an
    // error line naming the file and the field (tag "Assets"); answers whether it was taken.
    bool AddDefinitions(const Json& doc, const std::string& fileName, Log& log);
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;  // sorted
    // Draws the sprite afresh on every call; callers keep what they need. nullptr if unknown.
    std::shared_ptr<const Image> Generate(const std::string& name) const;
    // The resolved definition Generate draws; none if unknown.
    const SpriteDef* Find(const std::string& name) const;

  private:
    std::map<std::string, SpriteDef> sprites_;
};

// Draws a resolved definition.
Image RasterizeSprite(const SpriteDef& def);

}  // namespace host
