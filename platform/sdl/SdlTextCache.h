// The desktop's text: fonts opened once per size, rendered lines cached, the text measurer.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "host/widgets/TextWidget.h"

namespace platform {

// Used when a text's font is a family name, a missing file or a file that does not open.
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Fonts opened once per (file, pixel size). Holds a reference on the TTF library for as long as
// it lives, so a measurer that outlives the renderer keeps its fonts valid.
class SdlFontCache {
  public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // `font` is a file path or a family name. None when neither it nor the fallback opens; the
    // pointer stays valid until the next call.
    TTF_Font* Get(const std::string& font, int pixelSize);

  private:
    const std::string& Resolve(const std::string& font);
    void CloseAll();

    bool ttfReady_ = false;
    std::unordered_map<std::string, std::string> resolved_;   // requested name -> file to open
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // none: that file did not open
};

// Text lines rendered white (straight alpha) to textures, so colour comes from modulation and
// one texture serves every colour. Least recently used lines go past `capacity`, though never
// one drawn in the current frame.
class SdlTextCache {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;  // none: the line did not render
        int width = 0, height = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, std::size_t capacity = 256);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    void BeginFrame() { ++frame_; }
    // The rendered line, or none when no font is available.
    const Line* Get(std::string_view font, int pixelSize, std::string_view text);
    std::size_t Size() const { return lines_.size(); }

  private:
    struct Entry {
        std::string key;
        Line line;
        unsigned long frame = 0;
    };
    void Trim();

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    unsigned long frame_ = 0;
    SdlFontCache fonts_;
    std::list<Entry> lines_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

// Measures with the fonts the renderer draws with, at the pixel size the renderer draws them
// (the text's size times the host's draw scale, rounded as the renderer rounds it) and in the
// units the renderer then draws them: hinted glyphs at a small window's size, and the rounding
// of the pixel size, make a line wider than the font's reference size scaled down, and a line
// measured that way would be clipped.
class SdlTextMeasurer : public host::TextMeasurer {
  public:
    float Advance(const host::FontAsset* font, float size, const std::string& utf8) const override;
    float LineHeight(const host::FontAsset* font, float size) const override;

  private:
    TTF_Font* Font(const host::FontAsset* font, int pixels) const;

    mutable SdlFontCache fonts_;
};

// The name a text's draw item carries for `font`: its file, or its family when it has none.
std::string FontKey(const host::FontAsset* font);

}  // namespace platform
