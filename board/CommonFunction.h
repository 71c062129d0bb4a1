#pragma once

#include <memory>
#include <string>

#include "board/GameMode.h"
#include "board/RingColor.h"
#include "host/Asset.h"
#include "host/DrawList.h"
#include "persistence/EAppLanguage.h"

// Shared rules of the game, as static operations. Each group lives in the folder of its subject:
// the colour lookups in board/, the text, font and sprite lookups in ui/.
class CommonFunction {
  public:
    // Text, font and sprite lookups.
    static std::string GetConstString(uint32_t id, EAppLanguage language);
    static std::shared_ptr<const host::FontAsset> GetFontByLanguage(EAppLanguage language);
    static std::string GetModeNameByType(::GameMode mode, EAppLanguage language);
    static std::string GetSpriteNameByType(const std::string& name, EAppLanguage language);

    // Colour lookups.
    static host::Color GetColorByRingsType(RingColor color);
    // The RingColor number of a palette index in the active palette (colour-blind or not).
    static int GetColorByIndex(int index);
    static host::Color GetColorByModeAndIndex(int index);
    static int GetColorCountByScore(int score);
    static int GetColorByScore(int score);
};
