// WebTextMeasurer: text metrics from the browser's own fonts.
#pragma once

#include <string>

#include "host/widgets/TextWidget.h"

namespace platform {

// Text metrics from the browser's own fonts, the ones the page draws with.
class WebTextMeasurer : public host::TextMeasurer {
  public:
    float Advance(const host::FontAsset* font, float size, const std::string& utf8) const override;
    float LineHeight(const host::FontAsset* font, float size) const override;

    // The name the draw list gives the font: its file, or its family without one.
    static std::string FontName(const host::FontAsset* font);
};

}  // namespace platform
