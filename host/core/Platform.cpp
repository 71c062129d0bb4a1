// The system languages' names, both ways (Platform.h).
#include "host/core/Platform.h"

namespace host {

namespace {
struct LanguageName {
    SystemLanguage language;
    const char* name;
};
// Both lookups walk this one table, so a language added here works in each direction. One left out
// reads as "Unknown".
constexpr LanguageName kLanguageNames[] = {
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Other, "Other"},
};
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (const auto& entry : kLanguageNames) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

SystemLanguage SystemLanguageFromName(const std::string& name) {
    for (const auto& entry : kLanguageNames) {
        // Compares the characters exactly, case included: "English" is found, while "english"
        // falls through to Unknown, as does an empty name.
        if (name == entry.name) return entry.language;
    }
    return SystemLanguage::Unknown;
}

}  // namespace host
