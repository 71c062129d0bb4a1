// Small helpers for widgets: numbers rounded as dumps show them, colours as hex, colour products.
#pragma once

#include <cmath>
#include <string>

#include "host/data/Json.h"
#include "host/scene/DrawList.h"

namespace host {

// Rounded to thousandths, as scene dumps show numbers.
inline Json RoundedJson(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return Json(r == 0 ? 0.0 : r);
}

// "#RRGGBBAA", the form templates accept.
inline std::string ColorHex(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    std::string text = "#";
    for (const unsigned b : {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}) {
        text += "0123456789ABCDEF"[b >> 4];
        text += "0123456789ABCDEF"[b & 15];
    }
    return text;
}

inline Color MultiplyColors(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace host
