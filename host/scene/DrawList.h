// What a frame draws: colours, draw items in canvas units, the glitch pass, the draw list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/scene/Node.h"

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

// A full-screen pass over the finished frame, an analog-video glitch: screen rows shift sideways
// and the colour channels come apart. Lengths are fractions of the canvas width.
struct GlitchPass {
    // x: the largest sideways shift of a row; y: the threshold, 0 to 1, that a row's random
    // strength must reach for it to shift (the lower, the more rows shift); z, w: 0.
    std::array<float, 4> scanLineJitter{};
    // x: how far the red and blue channels sit from the green one; y: the phase that the row
    // pattern and the drift's direction vary with; z, w: 0.
    std::array<float, 4> colorDrift{};
    bool operator==(const GlitchPass&) const = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    // Set while a glitch effect plays; none costs the backends nothing.
    std::optional<GlitchPass> glitch;
};

}  // namespace host
