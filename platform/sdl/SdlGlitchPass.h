// SdlGlitchPass: the draw list's glitch pass on an SDL_Renderer.
#pragma once

#include <SDL.h>

#include <vector>

#include "host/scene/DrawList.h"

namespace platform {

// The draw list's glitch pass on an SDL_Renderer. The frame is drawn into a texture of the
// output's size, then copied to the output in bands of rows: a band whose random strength
// reaches the threshold shifts sideways by up to the displacement, and the red and blue channels
// land the drift amount to either side of the green one. Each channel is an additive copy
// colour-modulated to that channel alone, so where nothing shifts they add up to the frame.
class SdlGlitchPass {
  public:
    explicit SdlGlitchPass(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlGlitchPass();
    SdlGlitchPass(const SdlGlitchPass&) = delete;
    SdlGlitchPass& operator=(const SdlGlitchPass&) = delete;

    // Points drawing at the offscreen frame; false, with drawing left on the output, when the
    // renderer cannot draw into a texture.
    bool Begin(int pixelWidth, int pixelHeight);
    // Copies the offscreen frame to the output through the pass.
    void End(const host::GlitchPass& pass);

    // A band of rows and how far it shifts, in pixels.
    struct Band {
        int top = 0, rows = 0, shift = 0;
    };
    // The bands of an output `height` pixels high whose bands are `bandRows` high; neighbours
    // that shift alike are one band.
    static std::vector<Band> Bands(const host::GlitchPass& pass, int width, int height,
                                   int bandRows);

  private:
    void CopyShifted(const Band& band, int shift);

    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  // reported once
};

}  // namespace platform
