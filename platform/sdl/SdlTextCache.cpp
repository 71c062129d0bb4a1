// Opening fonts, caching rendered text lines, and measuring text as the renderer draws it.
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Past this many (file, size) pairs, mostly from window resizes, every font is closed and
// reopened on demand.
constexpr std::size_t kMaxFonts = 48;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Text that cannot be drawn at all is said once, not every frame.
void ReportNoFont(const std::string& font) {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "SdlRenderer: no font for \"%s\" and the fallback %s did not open (%s)\n",
                 font.c_str(), kFallbackFont, TTF_GetError());
}

}  // namespace

std::string FontKey(const host::FontAsset* font) {
    if (!font) return {};
    return font->File().empty() ? font->Family() : font->File().generic_string();
}

SdlFontCache::SdlFontCache() : ttfReady_(TTF_Init() == 0) {
    if (!ttfReady_) std::fprintf(stderr, "SdlRenderer: TTF_Init failed: %s\n", TTF_GetError());
}

SdlFontCache::~SdlFontCache() {
    CloseAll();
    // Fonts have to be closed before the library shuts down, and TTF_Quit pairs only with a
    // TTF_Init that succeeded.
    if (ttfReady_) TTF_Quit();
}

void SdlFontCache::CloseAll() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

const std::string& SdlFontCache::Resolve(const std::string& font) {
    auto it = resolved_.find(font);
    if (it == resolved_.end()) {
        // The answer is kept, so the disk is asked once per name; a name that is no file, or is
        // empty, gets the fallback.
        it = resolved_.emplace(font, IsFile(font) ? font : std::string(kFallbackFont)).first;
    }
    return it->second;
}

TTF_Font* SdlFontCache::Get(const std::string& font, int pixelSize) {
    if (!ttfReady_ || pixelSize < 1) return nullptr;
    const std::string& path = Resolve(font);
    const auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // Failed opens count towards the limit too. Closing here is what ends the life of pointers
        // returned earlier.
        if (fonts_.size() >= kMaxFonts) CloseAll();
        TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
        // Light hinting keeps advances proportional to the size, so the measurer's reference
        // size predicts the drawn width at any size.
        if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        it = fonts_.emplace(key, opened).first;
    }
    if (it->second) return it->second;
    // Recurses once at most: the fallback path resolves to itself whether or not the file exists,
    // so the second call cannot get here again.
    if (path != kFallbackFont) return Get(kFallbackFont, pixelSize);  // a file that is no font
    ReportNoFont(font);
    return nullptr;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(capacity) {}

SdlTextCache::~SdlTextCache() {
    for (Entry& e : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    }
}

const SdlTextCache::Line* SdlTextCache::Get(std::string_view font, int pixelSize,
                                            std::string_view text) {
    std::string key(font);
    // The zero bytes keep the parts apart, so that size 1 with text 23 and size 12 with text 3 get
    // different keys.
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += text;
    if (auto it = index_.find(key); it != index_.end()) {
        lines_.splice(lines_.begin(), lines_, it->second);
        it->second->frame = frame_;
        return &it->second->line;
    }
    TTF_Font* ttf = fonts_.Get(std::string(font), pixelSize);
    if (!ttf) return nullptr;
    Line line;
    const std::string terminated(text);
    if (SDL_Surface* surface =
            TTF_RenderUTF8_Blended(ttf, terminated.c_str(), {255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (line.texture) {
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    }
    // A line that failed is kept too, so it is not retried every frame.
    lines_.push_front({std::move(key), line, frame_});
    index_.emplace(lines_.front().key, lines_.begin());
    Trim();
    return &lines_.front().line;
}

void SdlTextCache::Trim() {
    // Frame numbers never increase towards the back, so when the last line belongs to this frame,
    // so do all the others and trimming stops, even over capacity: 300 lines drawn in one frame
    // all stay with a capacity of 256.
    while (lines_.size() > capacity_ && lines_.back().frame != frame_) {
        Entry& old = lines_.back();
        if (old.line.texture) SDL_DestroyTexture(old.line.texture);
        index_.erase(old.key);
        lines_.pop_back();
    }
}

namespace {
// The renderer's pixel size for a text of `size` canvas units.
int DrawnPixels(float size) {
    return std::max(1, static_cast<int>(std::lround(size * host::TextWidget::DrawScale())));
}
}  // namespace

TTF_Font* SdlTextMeasurer::Font(const host::FontAsset* font, int pixels) const {
    return fonts_.Get(FontKey(font), pixels);
}

float SdlTextMeasurer::Advance(const host::FontAsset* font, float size,
                               const std::string& utf8) const {
    if (utf8.empty()) return 0;
    const int pixels = DrawnPixels(size);
    TTF_Font* ttf = Font(font, pixels);
    int w = 0, h = 0;
    if (!ttf || TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h) != 0) {
        return host::TextMeasurer::Advance(font, size, utf8);
    }
    // Upright texts are drawn texel for pixel at that size, so their width in canvas units is
    // the rendered width over the draw scale.
    return static_cast<float>(w) / host::TextWidget::DrawScale();
}

float SdlTextMeasurer::LineHeight(const host::FontAsset* font, float size) const {
    const int pixels = DrawnPixels(size);
    TTF_Font* ttf = Font(font, pixels);
    if (!ttf) return host::TextMeasurer::LineHeight(font, size);
    return static_cast<float>(TTF_FontLineSkip(ttf)) / host::TextWidget::DrawScale();
}

}  // namespace platform
