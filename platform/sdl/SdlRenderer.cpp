// Drawing the draw list with SDL_RenderGeometry: textures, sprites, text, clips, read-back.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "host/assets/Asset.h"
#include "platform/sdl/SdlGlitchPass.h"
#include "platform/sdl/SdlTextCache.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(const host::Color& c) {
    const auto channel = [](float v) {
        // Rounds to nearest instead of cutting off: 0.5 becomes 127.5 and then 128. The clamp
        // keeps values outside 0 to 1 from wrapping in the 8-bit cast.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Fully transparent pixels take the average colour of their visible neighbours, so linear
// filtering at a sprite's edge fades toward the edge's colour instead of toward black.
std::vector<uint8_t> BleedEdges(const host::Image& image) {
    std::vector<uint8_t> out = image.rgba;
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Neighbours are read from the original and results go to the copy, so colour spreads
            // by one pixel only and the scan order has no effect.
            if (image.At(x, y)[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const uint8_t* p = image.At(nx, ny);
                    if (p[3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k];
                    ++n;
                }
            }
            if (n == 0) continue;
            uint8_t* d = out.data() + (static_cast<size_t>(y) * w + x) * 4;
            // Alpha stays 0, so the pixel itself is still invisible; two visible neighbours with
            // red 200 and 100 give it red 150.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(sum[k] / n);
        }
    }
    return out;
}

// Where the ray from the middle of the unit square at `radians` clockwise from straight up
// leaves it; y up.
host::Vec2 SquareEdge(float radians) {
    const float dx = std::sin(radians), dy = std::cos(radians);
    // Scales the direction until its longer component is 0.5: at 45 degrees both are about 0.707,
    // so the reach is about 0.707 and the point is (1, 1). The longer component is never below
    // about 0.707, so this does not divide by zero.
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

// glFlush of the renderer's GL library, or none when the renderer does not draw with GL.
void (*GlFlushOf(SDL_Renderer* renderer))() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return nullptr;
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return nullptr;
    return reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

// True when both share one control block. This still works after the weak pointer has expired,
// which tells a new picture from a dead one whose address it reuses.
bool SameOwner(const std::weak_ptr<const host::Image>& a,
               const std::shared_ptr<const host::Image>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      flushGl_(GlFlushOf(renderer)),
      text_(std::make_unique<SdlTextCache>(renderer)),
      glitch_(std::make_unique<SdlGlitchPass>(renderer)) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : images_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

std::shared_ptr<const host::TextMeasurer> SdlRenderer::MakeTextMeasurer() const {
    return std::make_shared<SdlTextMeasurer>();
}

std::size_t SdlRenderer::TextureCount() const {
    return images_.size() + text_->Size();
}

void SdlRenderer::UploadAhead(const host::ResourceLoader& loader, int most) {
    if (most <= 0) return;
    loader.VisitDrawnPictures([this, &most](const std::shared_ptr<const host::Image>& picture) {
        auto it = images_.find(picture.get());
        if (it != images_.end() && SameOwner(it->second.image, picture)) return true;
        TextureFor(picture);
        // Only pictures that had no texture use up the allowance, failed ones included; those
        // already cached are passed over for free.
        return --most > 0;
    });
}

void SdlRenderer::Draw(const host::DrawList& list, int pixelWidth, int pixelHeight,
                       host::Color background) {
    SweepTextures();
    text_->BeginFrame();
    // The whole reference canvas in view: by width on outputs narrower than 9:16, else by height.
    scale_ = std::min(static_cast<float>(pixelWidth) / kCanvasWidth,
                      static_cast<float>(pixelHeight) / kCanvasHeight);
    halfWidth_ = static_cast<float>(pixelWidth) * 0.5f;
    halfHeight_ = static_cast<float>(pixelHeight) * 0.5f;
    const bool glitched = list.glitch && glitch_->Begin(pixelWidth, pixelHeight);

    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    // Untextured geometry blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    FindHidden(list);
    clipped_ = false;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const host::DrawItem& item = list.items[i];
        if (hiddenItems_[i]) continue;
        if (!Clip(item)) continue;
        if (item.kind == host::DrawItem::Kind::Text) {
            DrawText(item);
        } else {
            DrawSprite(item);
        }
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (glitched) glitch_->End(*list.glitch);
    if (flushGl_) {
        SDL_RenderFlush(renderer_);  // SDL's queue to GL, whose context it leaves current
        flushGl_();
    }
}

bool SdlRenderer::Clip(const host::DrawItem& item) {
    SDL_Rect pixels{0, 0, 0, 0};
    if (item.clipped) {
        // Whole pixels that the rectangle touches, y down.
        const int left = static_cast<int>(std::floor(item.clip.min.x * scale_ + halfWidth_));
        const int right = static_cast<int>(std::ceil(item.clip.max.x * scale_ + halfWidth_));
        const int top = static_cast<int>(std::floor(halfHeight_ - item.clip.max.y * scale_));
        const int bottom = static_cast<int>(std::ceil(halfHeight_ - item.clip.min.y * scale_));
        if (right <= left || bottom <= top) return false;  // nothing of it shows
        // With a scale of 2 and a half width of 576, a clip from x -100.3 to 100.3 spans 375.4 to
        // 776.6 and becomes left 375, width 402.
        pixels = {left, top, right - left, bottom - top};
    }
    const bool same = item.clipped == clipped_ &&
                      (!clipped_ || SDL_RectEquals(&pixels, &clipPixels_) == SDL_TRUE);
    if (same) return true;
    Flush();  // what is queued was clipped the old way
    SDL_RenderSetClipRect(renderer_, item.clipped ? &pixels : nullptr);
    clipped_ = item.clipped;
    clipPixels_ = pixels;
    return true;
}

host::Image SdlRenderer::ReadPixels(int pixelWidth, int pixelHeight) const {
    if (pixelWidth <= 0 || pixelHeight <= 0) return {};
    host::Image out(pixelWidth, pixelHeight);
    const SDL_Rect all{0, 0, pixelWidth, pixelHeight};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             pixelWidth * 4) != 0) {
        std::fprintf(stderr, "SdlRenderer: reading pixels failed: %s\n", SDL_GetError());
        return {};
    }
    // The window's alpha means nothing; a screenshot is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

// A picture's item shows nothing when it is clear or lies wholly inside an opaque plain rectangle
// drawn after it (a screen over the board): its picture need not be drawn for this frame.
void SdlRenderer::FindHidden(const host::DrawList& list) {
    hiddenItems_.assign(list.items.size(), false);
    hiddenPictures_.clear();
    covers_.clear();  // the opaque rectangles after the item, on the screen
    constexpr std::size_t kMostCovers = 16;
    for (std::size_t i = list.items.size(); i-- > 0;) {
        const host::DrawItem& item = list.items[i];
        if (item.kind != host::DrawItem::Kind::Sprite) continue;
        if (item.sprite) {
            const bool clear = ToSdl(item.color).a == 0 || item.fillAmount <= 0;
            if (!clear && covers_.empty()) continue;
            const SDL_FRect box = clear ? SDL_FRect{} : ScreenBox(item);
            const bool under =
                !clear && std::any_of(covers_.begin(), covers_.end(), [&](const SDL_FRect& c) {
                    return box.x >= c.x && box.y >= c.y && box.x + box.w <= c.x + c.w &&
                           box.y + box.h <= c.y + c.h;
                });
            if (clear || under) {
                hiddenItems_[i] = true;
                if (!item.sprite->Drawn()) hiddenPictures_.push_back(item.sprite);
            }
            continue;
        }
        // A plain rectangle covers what it spans when opaque, whole and upright.
        const bool upright = item.transform.b == 0 && item.transform.c == 0;
        if (covers_.size() < kMostCovers && upright && ToSdl(item.color).a == 255 &&
            item.fillAmount >= 1) {
            SDL_FRect cover = ScreenBox(item);
            if (item.clipped) {
                const SDL_FRect clip = ToScreenBox(item.clip.min, item.clip.max);
                const float x0 = std::max(cover.x, clip.x), y0 = std::max(cover.y, clip.y);
                const float x1 = std::min(cover.x + cover.w, clip.x + clip.w);
                const float y1 = std::min(cover.y + cover.h, clip.y + clip.h);
                cover = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            if (cover.w > 0 && cover.h > 0) covers_.push_back(cover);
        }
    }
}

SDL_FRect SdlRenderer::ScreenBox(const host::DrawItem& item) const {
    const host::Rect& r = item.rect;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const host::Vec2 corner :
         {r.min, r.max, host::Vec2{r.min.x, r.max.y}, host::Vec2{r.max.x, r.min.y}}) {
        const host::Vec2 p = ToScreen(item.transform, corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A canvas rectangle (upright) on the screen.
SDL_FRect SdlRenderer::ToScreenBox(host::Vec2 min, host::Vec2 max) const {
    const float x0 = min.x * scale_ + halfWidth_, x1 = max.x * scale_ + halfWidth_;
    const float y0 = halfHeight_ - max.y * scale_, y1 = halfHeight_ - min.y * scale_;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::SweepTextures() {
    // The cache holds weak pointers and so keeps no picture alive; a texture goes in the first
    // draw after its picture's last owner is gone.
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const host::Image>& image) {
    auto it = images_.find(image.get());
    if (it != images_.end()) {
        if (SameOwner(it->second.image, image)) return it->second.texture;
        // A new picture where a dead one lived.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        images_.erase(it);
    }
    SDL_Texture* texture = nullptr;
    if (image->Valid()) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    image->width, image->height);
    }
    if (texture) {
        const std::vector<uint8_t> pixels = BleedEdges(*image);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), image->width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        std::fprintf(stderr, "SdlRenderer: no texture for a %dx%d picture: %s\n", image->width,
                     image->height, SDL_GetError());
    }
    // A failure is kept too, so it is said once per picture.
    images_.emplace(image.get(), ImageTexture{image, texture});
    return texture;
}

// Canvas y runs up and pixel y runs down, hence the subtraction. For a 1152 by 2048 output the
// scale is 2, so canvas (100, 50) lands on pixel (776, 924).
host::Vec2 SdlRenderer::ToScreen(const host::Affine2& transform, host::Vec2 local) const {
    const host::Vec2 canvas = transform.Apply(local);
    return {canvas.x * scale_ + halfWidth_, halfHeight_ - canvas.y * scale_};
}

void SdlRenderer::DrawSprite(const host::DrawItem& item) {
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    const SDL_Color color = ToSdl(item.color);
    if (fill <= 0 || color.a == 0) return;
    SDL_Texture* texture = nullptr;
    if (item.sprite) {
        texture = TextureFor(item.sprite->SharedPixels());
        // A null texture means solid colour to SDL, so a picture that failed is skipped instead of
        // showing as a filled rectangle.
        if (!texture) return;
    }
    const host::Vec2 size = item.rect.Size();
    // `q` is a place in the rectangle as a fraction of it, y up; texture rows run top down.
    const auto vertex = [&](host::Vec2 q) {
        const host::Vec2 p = ToScreen(item.transform, item.rect.min + size * q);
        return SDL_Vertex{{p.x, p.y}, color, {q.x, 1 - q.y}};
    };

    if (fill >= 1) {
        const SDL_Vertex quad[4] = {vertex({0, 1}), vertex({1, 1}), vertex({1, 0}), vertex({0, 0})};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        Queue(texture, quad, 4, indices, 6);
        return;
    }
    // A fan from the middle, clockwise from 12 o'clock, through each corner it passes.
    const float end = fill * 2 * kPi;
    // At most seven points: the middle, the start, four corners and the end. They make five
    // triangles, hence the 15 indices below.
    SDL_Vertex fan[7];
    int n = 0;
    fan[n++] = vertex({0.5f, 0.5f});
    fan[n++] = vertex(SquareEdge(0));
    for (int corner = 0; corner < 4; ++corner) {
        // Corners lie at 45, 135, 225 and 315 degrees. For a fill of 0.5 the end is at 180, so two
        // are passed and the fan has 5 points and 3 triangles.
        const float at = (2 * corner + 1) * kPi / 4;
        if (at < end) fan[n++] = vertex(SquareEdge(at));
    }
    fan[n++] = vertex(SquareEdge(end));
    int indices[15];
    int m = 0;
    for (int i = 1; i + 1 < n; ++i) {
        indices[m++] = 0;
        indices[m++] = i;
        indices[m++] = i + 1;
    }
    Queue(texture, fan, n, indices, m);
}

void SdlRenderer::DrawText(const host::DrawItem& item) {
    const SDL_Color color = ToSdl(item.color);
    if (item.text.empty() || item.fontSize <= 0 || color.a == 0) return;
    const int pixels = std::max(1, static_cast<int>(std::lround(item.fontSize * scale_)));
    const SdlTextCache::Line* line = text_->Get(item.font, pixels, item.text);
    if (!line || !line->texture) return;

    // The line as rendered, in the item's local units, centred in its box: the box was laid out
    // with the same fonts at the same pixel size, so only rounding separates the two.
    const float perPixel = item.fontSize / static_cast<float>(pixels);
    // Upright and near its rendered size, the line goes on whole pixels, texel for pixel,
    // which keeps it sharp; its width is then the texture's in pixels.
    const host::Affine2& t = item.transform;
    const float sx = t.a * scale_ * perPixel, sy = t.d * scale_ * perPixel;
    const bool texelForPixel = std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f &&
                               std::fabs(sx - 1) < 0.05f && std::fabs(sy - 1) < 0.05f;
    const float rendered = texelForPixel ? static_cast<float>(line->width) / (t.a * scale_)
                                         : static_cast<float>(line->width) * perPixel;
    // A line still wider than its box (laid out by another measurer) is narrowed to the box
    // instead of spilling over.
    const float box = item.rect.Size().x;
    const bool squeezed = box > 0 && rendered > box + 0.01f;
    const host::Vec2 half{(squeezed ? box : rendered) * 0.5f, line->height * perPixel * 0.5f};
    const host::Vec2 mid = item.rect.Center();
    host::Vec2 corners[4] = {ToScreen(t, {mid.x - half.x, mid.y + half.y}),
                             ToScreen(t, {mid.x + half.x, mid.y + half.y}),
                             ToScreen(t, {mid.x + half.x, mid.y - half.y}),
                             ToScreen(t, {mid.x - half.x, mid.y - half.y})};
    if (!squeezed && texelForPixel) {
        const float x = std::round(corners[0].x), y = std::round(corners[0].y);
        const float w = static_cast<float>(line->width), h = static_cast<float>(line->height);
        corners[0] = {x, y};
        corners[1] = {x + w, y};
        corners[2] = {x + w, y + h};
        corners[3] = {x, y + h};
    }
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {{corners[i].x, corners[i].y}, color, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Queue(line->texture, quad, 4, indices, 6);
}

void SdlRenderer::Queue(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                        const int* indices, int indexCount) {
    // Only consecutive shapes are merged, which keeps the list's order and so what covers what.
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + count);
    // Indices come in relative to their own shape: a second quad in a batch starts at 4, so its 0,
    // 1, 2 become 4, 5, 6.
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

void SdlRenderer::Flush() {
    if (!batchIndices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    }
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

}  // namespace platform
