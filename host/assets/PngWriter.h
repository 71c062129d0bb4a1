// WritePng: an image to an RGBA8 PNG file.
#pragma once

#include <filesystem>
#include <string>

#include "host/assets/Image.h"

namespace host {

// Writes `image` as an RGBA8 PNG. The pixels go in uncompressed (deflate stored blocks), which
// keeps the writer free of a compression library; screenshots and sprite previews are small.
// The file appears whole or not at all: it is written beside the target and renamed over it.
bool WritePng(const Image& image, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace host
