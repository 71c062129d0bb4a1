// Ring colours: the colour table, the palettes by index, the colours a score allows.
#include <string>

#include "board/CommonFunction.h"
#include "frame/GlobalConst.h"
#include "host/runtime/Host.h"
#include "persistence/PlayerData.h"

namespace {
// Turns a ring's palette index into a drawable colour and picks indices by score. An index goes
// through the palette of the player's colour mode to a RingColor number, which selects a table row
// that is scaled from 0-255 to 0-1. The score side widens the choice of indices as the score
// grows.
struct Rgba {
    int r, g, b, a;
};
// A row's position is its RingColor number, so reordering rows changes the colours.
constexpr Rgba kRingColors[] = {
    {0, 0, 0, 0},         {255, 98, 98, 255},   {69, 227, 99, 255},   {254, 234, 103, 255},
    {95, 155, 255, 255},  {255, 166, 95, 255},  {255, 109, 196, 255}, {193, 95, 255, 255},
    {95, 253, 255, 255},  {181, 34, 34, 255},   {17, 111, 83, 255},   {192, 104, 156, 255},
    {255, 255, 255, 255}, {252, 253, 161, 255},
};
}  // namespace

host::Color CommonFunction::GetColorByRingsType(RingColor color) {
    const auto i = static_cast<std::size_t>(color);
    if (i >= std::size(kRingColors)) return {0, 0, 0, 0};
    const Rgba& c = kRingColors[i];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

int CommonFunction::GetColorByIndex(int index) {
    const PlayerData* data = PlayerData::Instance();
    // Without player data the common palette is used.
    const auto& palette =
        data && data->GetColorMode() != 0 ? GlobalConst::COLORBLINDNESS : GlobalConst::COMMONMODE;
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        // Stored boards are outside input: a bad byte shows as an empty slot, never a crash.
        host::Host::Current().GetLog().Error("GetColorByIndex index out of range: " +
                                             std::to_string(index));
        return static_cast<int>(RingColor::Clear);
    }
    return palette[static_cast<std::size_t>(index)];
}

host::Color CommonFunction::GetColorByModeAndIndex(int index) {
    return GetColorByRingsType(static_cast<RingColor>(GetColorByIndex(index)));
}

int CommonFunction::GetColorCountByScore(int score) {
    // Integer division adds a colour every 30 points: 29 gives 5, 30 gives 6, 65 gives 7, up to
    // the cap.
    const int count = score / 30 + 5;
    const int cap = static_cast<int>(GlobalConst::COLORBLINDNESS.size());
    return count < cap ? count : cap;
}

int CommonFunction::GetColorByScore(int score) {
    // Starts at 1 because 0 means an empty slot.
    return host::Host::Current().GetRandom().Range(1, GetColorCountByScore(score));
}
