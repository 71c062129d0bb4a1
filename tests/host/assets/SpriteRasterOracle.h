// The sprite rasterizer's former pixel-at-a-time drawing, the oracle of its test.
#pragma once

#include "host/assets/SpriteSynth.h"

namespace host::oracle {

Image RasterizeSprite(const SpriteDef& def);

}  // namespace host::oracle
