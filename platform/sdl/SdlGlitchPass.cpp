// The glitch pass on an SDL_Renderer: offscreen frame, shifted bands, parted colour channels.
#include "platform/sdl/SdlGlitchPass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

// Rows per band on a 1024-pixel-high output; more pixels, taller bands.
constexpr float kBandRowsPer1024 = 4;

// A strength in [-1, 1) for a band, new for every phase.
float BandNoise(int band, float phase) {
    // The result depends on nothing but the band and the phase's bits, so repeating a phase
    // repeats its bands.
    uint32_t h = static_cast<uint32_t>(band) * 0x9E3779B1u ^ std::bit_cast<uint32_t>(phase);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Maps the hash onto the range around zero: 0 gives -1 and 0x80000000 gives 0.
    return static_cast<float>(h) / 2147483648.0f - 1;
}

}  // namespace

SdlGlitchPass::~SdlGlitchPass() {
    if (frame_) SDL_DestroyTexture(frame_);
}

bool SdlGlitchPass::Begin(int pixelWidth, int pixelHeight) {
    // An output without area is refused for this call only, while failed_ refuses for good. After
    // a false the caller must not call End.
    if (failed_ || pixelWidth <= 0 || pixelHeight <= 0) return false;
    if (frame_ && (width_ != pixelWidth || height_ != pixelHeight)) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (!frame_) {
        frame_ = SDL_RenderTargetSupported(renderer_)
                     ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight)
                     : nullptr;
        if (!frame_) {
            std::fprintf(stderr, "SdlGlitchPass: no offscreen frame, the glitch is not drawn: %s\n",
                         SDL_GetError());
            failed_ = true;
            return false;
        }
        width_ = pixelWidth;
        height_ = pixelHeight;
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_ADD);
        SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    }
    // A failure here is not remembered: the texture is kept and the next call tries again.
    return SDL_SetRenderTarget(renderer_, frame_) == 0;
}

std::vector<SdlGlitchPass::Band> SdlGlitchPass::Bands(const host::GlitchPass& pass, int width,
                                                      int height, int bandRows) {
    // With a width of 1000 and a jitter of {0.02, 0.5}, the displacement is 20 pixels: a strength
    // of 0.75 shifts its band by 15, -0.6 by -12, and 0.3 is below the threshold and shifts
    // nothing.
    const float displacement = pass.scanLineJitter[0] * static_cast<float>(width);
    const float threshold = pass.scanLineJitter[1];
    const float phase = pass.colorDrift[1];
    std::vector<Band> bands;
    // A band of zero rows would keep the loop below from ever advancing.
    bandRows = std::max(1, bandRows);
    for (int top = 0, i = 0; top < height; top += bandRows, ++i) {
        const float strength = BandNoise(i, phase);
        const int shift = std::fabs(strength) >= threshold
                              ? static_cast<int>(std::lround(strength * displacement))
                              : 0;
        // The last band is cut at the bottom edge: a height of 10 in bands of 4 gives 4, 4 and 2
        // rows.
        const int rows = std::min(bandRows, height - top);
        if (!bands.empty() && bands.back().shift == shift) {
            bands.back().rows += rows;
        } else {
            bands.push_back({top, rows, shift});
        }
    }
    return bands;
}

void SdlGlitchPass::End(const host::GlitchPass& pass) {
    // The output must be the target again before anything is copied, since a texture cannot be
    // drawn into itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The copies are added to what lies beneath them, so the output has to start black.
    SDL_RenderClear(renderer_);
    // The drift swaps sides with the phase; any drift at all moves the channels a pixel.
    const float drift = pass.colorDrift[0] * static_cast<float>(width_);
    // A drift of 1.5 pixels becomes 2, or -2 when the phase's sine is negative.
    const int apart =
        static_cast<int>(std::ceil(drift)) * (std::sin(pass.colorDrift[1]) < 0 ? -1 : 1);
    // A height of 2048 gives 8 rows. A very low output rounds to 0, which Bands raises to 1.
    const int bandRows =
        static_cast<int>(std::lround(kBandRowsPer1024 * static_cast<float>(height_) / 1024.0f));
    const struct {
        Uint8 r, g, b;
        int side;
    } channels[] = {{255, 0, 0, -1}, {0, 255, 0, 0}, {0, 0, 255, 1}};
    for (const Band& band : Bands(pass, width_, height_, bandRows)) {
        for (const auto& c : channels) {
            SDL_SetTextureColorMod(frame_, c.r, c.g, c.b);
            // With a band shift of 5 and channels 2 apart, red lands at 3, green at 5 and blue at
            // 7.
            CopyShifted(band, band.shift + c.side * apart);
        }
    }
    SDL_SetTextureColorMod(frame_, 255, 255, 255);
}

void SdlGlitchPass::CopyShifted(const Band& band, int shift) {
    // What leaves one side of the screen comes in at the other.
    shift = ((shift % width_) + width_) % width_;
    // On a width of 10, a shift of -3 has become 7: columns 0 to 2 go to 7 to 9 here, and columns
    // 3 to 9 go to 0 to 6 in the second copy.
    const SDL_Rect from{0, band.top, width_ - shift, band.rows};
    const SDL_Rect to{shift, band.top, width_ - shift, band.rows};
    SDL_RenderCopy(renderer_, frame_, &from, &to);
    if (shift == 0) return;
    const SDL_Rect wrapFrom{width_ - shift, band.top, shift, band.rows};
    const SDL_Rect wrapTo{0, band.top, shift, band.rows};
    SDL_RenderCopy(renderer_, frame_, &wrapFrom, &wrapTo);
}

}  // namespace platform
