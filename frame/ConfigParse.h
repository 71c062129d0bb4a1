// ConfigParse: helpers for configuration table cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Helpers for table cells.
class ConfigParse {
  public:
    // Backslash + "n", then "/n", become line breaks.
    static std::string ReplaceNewLineSymbol(const std::string& str);
    // None, "" and "0" count as no value.
    static bool StringIsNull(const std::optional<std::string>& str);
    static std::optional<std::vector<std::string>> ToStringList(
        const std::optional<std::string>& str, char factor);
    // Pieces that are not numbers are reported and left out.
    static std::vector<int32_t> ToIntList(const std::optional<std::string>& str, char factor);
    static std::vector<uint32_t> ToUintList(const std::optional<std::string>& str, char factor);
};
