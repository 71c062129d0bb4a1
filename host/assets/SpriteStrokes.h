// Reading the sprite book's stroked shapes: text in our stroke font and drawn paths.
#pragma once

#include <string>

#include "host/assets/AssetReader.h"
#include "host/assets/SpriteSynth.h"
#include "host/data/Json.h"

namespace host {

// The sprite book's stroked shapes, read into capsules grouped by letter: a line of text in our
// stroke font, or free-form paths. Each reads the shape's own fields (the common ones are the
// book's) and reports a fault through `r`, the book's reader.
bool ReadTextShape(AssetReader& r, const Json& v, const std::string& path, SpriteShape* out);
bool ReadStrokesShape(AssetReader& r, const Json& v, const std::string& path, SpriteShape* out);

}  // namespace host
