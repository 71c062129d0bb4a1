// The runner's key names and the host's codes for them (ScriptKeys.h).
#include "apps/script/ScriptKeys.h"

#include <cctype>
#include <utility>

#include "host/core/Input.h"

namespace script {

namespace {

// Maps the key names a script may write to the host's key codes. Both public functions walk this
// table, so a new row is at once accepted by KeyCodeNamed and listed by KeyNameList, in this
// order. The codes of 2 and 3 are counted on from that of 1.
constexpr std::pair<std::string_view, int> kKeys[] = {
    {"Escape", host::kKeyBack},  {"Enter", host::kKeyEnter},     {"Space", host::kKeySpace},
    {"Tab", host::kKeyTab},      {"Left", host::kKeyLeft},       {"Right", host::kKeyRight},
    {"Up", host::kKeyUp},        {"Down", host::kKeyDown},       {"1", host::kKeyDigit1},
    {"2", host::kKeyDigit1 + 1}, {"3", host::kKeyDigit1 + 2},    {"U", host::kKeyU},
    {"R", host::kKeyR},          {"F1", host::kKeyDebugOverlay},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are needed before b[i] is read below; a prefix such as Esc matches nothing.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for a negative char, hence the cast.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<int> KeyCodeNamed(std::string_view name) {
    for (const auto& [keyName, code] : kKeys) {
        if (SameIgnoringCase(keyName, name)) return code;
    }
    return std::nullopt;
}

std::string KeyNameList() {
    std::string list;
    for (const auto& [keyName, code] : kKeys) {
        if (!list.empty()) list += ", ";
        list += keyName;
    }
    return list;
}

}  // namespace script
