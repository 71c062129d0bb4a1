// Text metrics asked of the page's script by font name (WebTextMeasurer.h).
#include "platform/web/WebTextMeasurer.h"

#include "host/assets/Asset.h"
#include "platform/web/WebImports.h"

namespace platform {

// Asks the page for text widths and line heights, naming the font through FontName in both calls
// so that the two agree on which font is meant. A null font gives an empty name.
std::string WebTextMeasurer::FontName(const host::FontAsset* font) {
    if (!font) return "";
    return font->File().empty() ? font->Family() : font->File().generic_string();
}

float WebTextMeasurer::Advance(const host::FontAsset* font, float size,
                               const std::string& utf8) const {
    const std::string name = FontName(font);
    // The length counts UTF-8 bytes, not characters: "é" passes 2.
    return concentric_measure_text(name.data(), static_cast<int>(name.size()), size, utf8.data(),
                                   static_cast<int>(utf8.size()));
}

float WebTextMeasurer::LineHeight(const host::FontAsset* font, float size) const {
    const std::string name = FontName(font);
    return concentric_line_height(name.data(), static_cast<int>(name.size()), size);
}

}  // namespace platform
