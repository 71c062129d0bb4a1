// Image: an 8-bit RGBA picture, top row first, straight alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// An 8-bit RGBA picture: row-major, top row first, straight (non-premultiplied) alpha.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool Valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
    // The four bytes of pixel (x, y); no bounds check.
    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

}  // namespace host
