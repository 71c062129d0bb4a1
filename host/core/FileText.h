#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// A whole file's bytes; none when it cannot be opened or read. Plain stdio, so the web build
// carries no stream library.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

}  // namespace host
