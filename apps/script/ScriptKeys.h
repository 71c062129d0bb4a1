// ScriptKeys: the key names the runner's `key NAME` command knows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace script {

// The host's code of the key named (case does not matter), or none for a name it does not know.
std::optional<int> KeyCodeNamed(std::string_view name);
// Every name, for the message that refuses another.
std::string KeyNameList();

}  // namespace script
