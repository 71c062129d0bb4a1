#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/Node.h"

namespace host {

class ImageAsset;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// One thing to draw, in canvas units, already placed in world space. Backends draw the list in
// order (back to front); headless keeps it for tests and screenshots. An item points at what its
// drawable owns (the sprite, the line of text, the font's name): it is good until the next frame.
struct DrawItem {
    enum class Kind : uint8_t { Sprite, Text };
    Kind kind = Kind::Sprite;
    // Set below a ClipRect: only the part inside `clip` (canvas units, upright) shows.
    bool clipped = false;
    Affine2 transform;  // maps the item's local rectangle into the canvas
    Rect rect;          // local rectangle, pivot at the origin
    Color color;        // includes the opacity of enclosing groups
    Rect clip;
    const ImageAsset* sprite = nullptr;  // Sprite: the picture; none draws a plain rectangle
    float fillAmount = 1;                // Sprite: radial fill, 1 is whole
    float fontSize = 0;                  // Text
    std::string_view text;               // Text: one line
    std::string_view font;               // Text: the font's file, or its family without one
};

struct DrawList {
    std::vector<DrawItem> items;
};

}  // namespace host
