// ReadFileText: a whole file's bytes up to a limit, and why they could not be had.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace host {

// Why a file's text could not be had.
struct FileTextError {
    int code = 0;           // the errno of the failed call; 0 when the file was too large
    bool tooLarge = false;  // it holds more than the limit the caller set
    std::string message;    // e.g. "Permission denied", "larger than 1048576 bytes"
};

// A whole file's bytes; none when it cannot be opened or read, or holds more than `maxBytes`
// (only that much plus one is read, so a huge or endless file costs no more). Plain stdio, so the
// web build carries no stream library.
std::optional<std::string> ReadFileText(
    const std::filesystem::path& path, FileTextError* error = nullptr,
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace host
