// Telling whether SDL fell back to a video driver with no window (VideoDriver.h).
#include "apps/desktop/VideoDriver.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

bool FellBackToNoWindow(const std::string& driver, const char* asked) {
    const std::string name = Lower(driver);
    if (name != "offscreen" && name != "dummy") return false;
    std::istringstream list(asked ? asked : "");
    for (std::string item; std::getline(list, item, ',');) {
        // With `x11,offscreen` asked for, the offscreen driver counts as chosen. Spaces are not
        // trimmed, so `x11, offscreen` would not match.
        if (Lower(item) == name) return false;
    }
    return true;
}
