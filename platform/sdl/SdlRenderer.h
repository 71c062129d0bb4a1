// SdlRenderer: draws the host's draw list with an SDL_Renderer.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/assets/Image.h"
#include "host/assets/ResourceLoader.h"
#include "host/core/Vec2.h"
#include "host/scene/DrawList.h"
#include "host/widgets/TextWidget.h"

namespace platform {

class SdlGlitchPass;
class SdlTextCache;

// Draws the host's draw list with an SDL_Renderer: every item is one quad (or a fan for a radial
// fill) in SDL_RenderGeometry, placed by its full transform and held to its clip rectangle, if it
// has one. The 576 x 1024 canvas fits inside the window, centred, y up. A list with a glitch pass
// is drawn offscreen first and copied to the output through it.
//
// On SDL's GL renderers each drawn frame is flushed to the GL driver. A present that swaps
// nothing (the offscreen driver draws to a pbuffer) hands the driver nothing, and the software GL
// driver then gathers frame after frame into one batch that it draws only once the batch is full:
// tens of megabytes of heap, about 60 MB more resident memory under play.
class SdlRenderer {
  public:
    static constexpr float kCanvasWidth = 576;
    static constexpr float kCanvasHeight = 1024;

    // Does not own `renderer`; destroy this first, it frees textures made with it.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to `background` and draws the list for an output of `pixelWidth` x `pixelHeight`
    // pixels (the renderer's output size, not the window's logical size).
    void Draw(const host::DrawList& list, int pixelWidth, int pixelHeight, host::Color background);
    // The pixels last drawn, opaque, top row first; call after Draw and before presenting.
    host::Image ReadPixels(int pixelWidth, int pixelHeight) const;
    // Measures text with the fonts used for drawing, in canvas units; for
    // TextWidget::SetTextMeasurer. It may outlive this renderer.
    std::shared_ptr<const host::TextMeasurer> MakeTextMeasurer() const;

    // Textures held for pictures and text lines; both caches are bounded.
    std::size_t TextureCount() const;
    // Makes textures now for up to `most` of the loader's drawn pictures that have none (those
    // drawn ahead of their use on workers), so the frame that first shows one does not make it.
    // Call it in a frame's spare time.
    void UploadAhead(const host::ResourceLoader& loader, int most);
    // The pictures not drawn yet whose items the last Draw did not show (clear, or wholly under
    // an opaque rectangle drawn after them): for drawing ahead, once the frame is presented.
    const std::vector<const host::ImageAsset*>& HiddenPictures() const { return hiddenPictures_; }

  private:
    struct ImageTexture {
        std::weak_ptr<const host::Image> image;
        SDL_Texture* texture = nullptr;  // none: the picture could not be made a texture
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const host::Image>& image);
    void SweepTextures();
    void FindHidden(const host::DrawList& list);
    // An item's rectangle on the screen, its bounding box there.
    SDL_FRect ScreenBox(const host::DrawItem& item) const;
    SDL_FRect ToScreenBox(host::Vec2 min, host::Vec2 max) const;
    // Sets the renderer's clip for `item`; false when the item is clipped away whole.
    bool Clip(const host::DrawItem& item);
    void DrawSprite(const host::DrawItem& item);
    void DrawText(const host::DrawItem& item);
    host::Vec2 ToScreen(const host::Affine2& transform, host::Vec2 local) const;
    // Queues triangles; consecutive ones with the same texture go to SDL in one call.
    void Queue(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
               int indexCount);
    void Flush();

    SDL_Renderer* renderer_;
    void (*flushGl_)() = nullptr;  // the GL driver's flush, on the GL renderers
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlGlitchPass> glitch_;
    std::unordered_map<const host::Image*, ImageTexture> images_;
    std::vector<bool> hiddenItems_;  // the last list's items that were not drawn
    std::vector<const host::ImageAsset*> hiddenPictures_;
    std::vector<SDL_FRect> covers_;  // FindHidden's, kept for its storage
    float scale_ = 1;                // pixels per canvas unit
    float halfWidth_ = 0, halfHeight_ = 0;
    bool clipped_ = false;  // the clip in force
    SDL_Rect clipPixels_{0, 0, 0, 0};
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace platform
