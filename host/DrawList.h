#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Image.h"
#include "host/Node.h"

namespace host {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// One thing to draw, in canvas units, already placed in world space. Backends draw the list in
// order (back to front); headless keeps it for tests and screenshots.
struct DrawItem {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    Affine2 transform;   // maps the item's local rectangle into the canvas
    Rect rect;           // local rectangle, pivot at the origin
    Color color;         // includes the opacity of enclosing groups
    std::string sprite;  // Sprite: the sprite's name; empty draws a plain rectangle
    std::shared_ptr<const Image> pixels;  // Sprite: the sprite's picture, none for a plain one
    float fillAmount = 1;                 // Sprite: radial fill, 1 is whole
    std::string text;                     // Text: the string
    std::string font;
    float fontSize = 0;
    // Set below a ClipRect: only the part inside `clip` (canvas units, upright) shows.
    bool clipped = false;
    Rect clip;
};

struct DrawList {
    std::vector<DrawItem> items;
};

}  // namespace host
