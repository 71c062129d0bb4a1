#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/assets/Image.h"
#include "host/scene/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace testing_support {

// Our renderer over SDL's software renderer on the offscreen driver, drawing a 288 x 512 output
// (half the canvas: one canvas unit is half a pixel); the test is skipped where SDL has no video.
class SdlOutputFixture : public ::testing::Test {
  public:
    static constexpr int kWidth = 288;
    static constexpr int kHeight = 512;
    static constexpr float kScale = kWidth / 576.0f;  // pixels per canvas unit
    static constexpr host::Color kBackground{0.2f, 0.4f, 0.6f, 1};

  protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        sdl_ = std::make_unique<platform::SdlRenderer>(renderer_);
    }

    void TearDown() override {
        sdl_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Draws `list` and reads the picture back.
    host::Image Render(const host::DrawList& list) {
        sdl_->Draw(list, kWidth, kHeight, kBackground);
        host::Image image = sdl_->ReadPixels(kWidth, kHeight);
        EXPECT_TRUE(image.Valid());
        return image;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> sdl_;
};

}  // namespace testing_support
