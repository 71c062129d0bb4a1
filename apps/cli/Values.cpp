// Checked parsing of counts, numbers, seeds, screen sizes and languages (Values.h).
#include "apps/cli/Values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace cli {

namespace {
// Turns text into numbers, sizes and languages, and refuses what does not fit. Each reader answers
// false on failure and leaves its out parameters untouched. AllDigits runs ahead of the integer
// conversions because strtoll and strtoull also accept leading spaces and signs, and strtoull
// would wrap -1 to the largest value.
bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
}  // namespace

bool ParseCount(const std::string& text, long long& out) {
    if (!AllDigits(text)) return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would refuse a good number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // Refuses empty text, trailing characters as in 1.5s, and values such as 1e40 that overflow a
    // float to infinity.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
    if (!AllDigits(text)) return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

bool ParseScreenSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    long long w = 0, h = 0;
    // In 10x20x30 the split is at the first x, so the second part is 20x30 and fails the digit
    // check.
    if (x == std::string::npos || !ParseCount(text.substr(0, x), w) ||
        !ParseCount(text.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxScreenSide ||
        h > kMaxScreenSide) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseLanguage(const std::string& text, host::SystemLanguage& out) {
    const host::SystemLanguage language = host::SystemLanguageFromName(text);
    // Unknown is also the answer for a name not found, so it counts only when the text itself says
    // Unknown.
    if (language == host::SystemLanguage::Unknown && text != "Unknown") return false;
    out = language;
    return true;
}

const char* LanguageNames() {
    return "English, Chinese, ChineseSimplified, ChineseTraditional or Other";
}

}  // namespace cli
