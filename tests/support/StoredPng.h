#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace testing_support {

inline uint32_t BigEndian(const std::string& s, std::size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// Width, height and the raw scanlines of a PNG whose image data is zlib "stored" blocks, as
// ours are; an empty result when it is not such a file.
struct Png {
    uint32_t width = 0, height = 0;
    std::string scanlines;
};

inline Png ReadStoredPng(const std::string& file) {
    Png png;
    if (file.size() < 33 || file.compare(1, 3, "PNG") != 0) return png;
    png.width = BigEndian(file, 16);
    png.height = BigEndian(file, 20);
    std::string zlib;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = BigEndian(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (type == "IDAT") zlib += file.substr(at + 8, length);
        at += 12 + length;
    }
    for (std::size_t at = 2; at + 5 <= zlib.size();) {  // after the zlib header
        const bool last = zlib[at] & 1;
        const uint32_t len = uint8_t(zlib[at + 1]) | (uint32_t(uint8_t(zlib[at + 2])) << 8);
        png.scanlines += zlib.substr(at + 5, len);
        at += 5 + len;
        if (last) break;
    }
    return png;
}

// How many distinct colours a sample of every 7th pixel in each direction holds: 1 for a blank
// picture.
inline std::size_t SampledColours(const Png& png) {
    std::set<uint32_t> colours;
    if (png.scanlines.size() != std::size_t(png.height) * (1 + 4 * png.width)) return 0;
    for (uint32_t y = 0; y < png.height; y += 7) {
        for (uint32_t x = 0; x < png.width; x += 7) {
            colours.insert(BigEndian(png.scanlines, y * (1 + 4 * png.width) + 1 + 4 * x));
        }
    }
    return colours.size();
}

}  // namespace testing_support
