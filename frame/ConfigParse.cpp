// Table cell helpers: line breaks, empty values, string and number lists (ConfigParse.h).
#include "frame/ConfigParse.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "host/runtime/Host.h"

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is never scanned again. `from`
    // must not be empty: an empty string matches everywhere and the loop would not end.
    for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

// A whole decimal within [lo, hi], or none.
std::optional<long long> ParseDecimal(const std::string& piece, long long lo, long long hi) {
    if (piece.empty()) return std::nullopt;
    // strtoll reports overflow through errno but never clears it, so an earlier error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(piece.c_str(), &end, 10);
    // The whole piece must be used up: "12a" stops at the "a" and is refused, as is "-1" when the
    // range starts at 0.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return v;
}

template <class T>
std::vector<T> ToNumbers(const std::optional<std::string>& str, char factor) {
    std::vector<T> out;
    const auto pieces = ConfigParse::ToStringList(str, factor);
    if (!pieces) return out;
    for (const std::string& piece : *pieces) {
        // Empty pieces are skipped without an error, so "1,,2" split at commas gives 1 and 2.
        if (piece.empty()) continue;
        const auto v =
            ParseDecimal(piece, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!v) {
            host::Host::Current().GetLog().Error("ConfigParse: '" + piece + "' in '" + *str +
                                                 "' is not a number");
            continue;
        }
        out.push_back(static_cast<T>(*v));
    }
    return out;
}

}  // namespace

std::string ConfigParse::ReplaceNewLineSymbol(const std::string& str) {
    std::string s = str;
    ReplaceAll(s, "\\n", "\n");
    ReplaceAll(s, "/n", "\n");
    return s;
}

bool ConfigParse::StringIsNull(const std::optional<std::string>& str) {
    // A lone "0" therefore gives an empty number list, while "0,1" still gives 0 and 1.
    return !str || str->empty() || *str == "0";
}

std::optional<std::vector<std::string>> ConfigParse::ToStringList(
    const std::optional<std::string>& str, char factor) {
    if (StringIsNull(str)) return std::nullopt;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto at = str->find(factor, start);
        // After the last separator `at` is npos, and substr cuts the oversized length at the
        // string's end.
        pieces.push_back(str->substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // One closing separator adds no piece: "1,2," gives two. The loop has pushed at least one
    // piece, so back() is valid.
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}

std::vector<int32_t> ConfigParse::ToIntList(const std::optional<std::string>& str, char factor) {
    return ToNumbers<int32_t>(str, factor);
}

std::vector<uint32_t> ConfigParse::ToUintList(const std::optional<std::string>& str, char factor) {
    return ToNumbers<uint32_t>(str, factor);
}
