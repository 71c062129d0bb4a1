#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/assets/Asset.h"
#include "host/assets/Image.h"
#include "host/assets/ResourceLoader.h"
#include "host/core/Log.h"
#include "host/scene/DrawList.h"
#include "host/widgets/TextWidget.h"
#include "platform/sdl/SdlTextCache.h"
#include "tests/support/SdlOutputFixture.h"

namespace {

using host::Color;
using host::DrawItem;
using host::DrawList;
using host::Image;
using host::Vec2;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Rgb {
    int r, g, b;
};

DrawItem Rectangle(Vec2 at, Vec2 size, Color color, float degrees = 0) {
    DrawItem item;
    item.transform = host::Affine2::Compose(at, degrees, {1, 1});
    // Centred on the origin, so `at` is the middle of the rectangle and `degrees` turns it about
    // that middle.
    item.rect = {{-size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2}};
    item.color = color;
    return item;
}

// Quadrants: upper left red, upper right green, lower left blue, lower right white. The lower
// half of `halfClear` is transparent black instead.
std::shared_ptr<const Image> Quadrants(bool halfClear = false) {
    auto image = std::make_shared<Image>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = image->At(x, y);
            const bool right = x >= 4, lower = y >= 4;
            if (halfClear) {
                // One value serves all four channels: 255 gives opaque white, 0 gives transparent
                // black.
                const uint8_t v = lower ? 0 : 255;
                p[0] = p[1] = p[2] = p[3] = v;
                continue;
            }
            p[0] = !lower && !right ? 255 : lower && right ? 255 : 0;
            p[1] = !lower && right ? 255 : lower && right ? 255 : 0;
            p[2] = lower ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

// The caller has to hold the returned pointer while drawing, since a DrawItem gets just the raw
// one.
std::shared_ptr<const host::ImageAsset> SpriteOf(std::shared_ptr<const Image> image) {
    return std::make_shared<host::ImageAsset>(host::AssetKind::Sprite, "Image/Test",
                                              std::move(image));
}

class SdlRendererTest : public testing_support::SdlOutputFixture {
  protected:
    static Rgb At(const Image& image, Vec2 canvas) {
        // Moves the origin from the canvas centre to the picture's top left corner; y is
        // subtracted because pixel rows count downwards. The point has to fall inside the picture,
        // as nothing here checks the range.
        const int x = static_cast<int>(canvas.x * kScale + kWidth / 2.0f);
        const int y = static_cast<int>(kHeight / 2.0f - canvas.y * kScale);
        const uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2]};
    }

    // The default tolerance of 2 leaves room for rounding in blending. The canvas point is printed
    // on failure because the line number alone would name this helper.
    static void ExpectColor(const Image& image, Vec2 canvas, Rgb want, int tolerance = 2) {
        const Rgb got = At(image, canvas);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << canvas.x << ", " << canvas.y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << canvas.x << ", " << canvas.y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << canvas.x << ", " << canvas.y;
    }

    static void ExpectBackground(const Image& image, Vec2 canvas) {
        ExpectColor(image, canvas, {51, 102, 153});
    }
};

TEST_F(SdlRendererTest, PlainRectangleIsPlacedWithYUp) {
    DrawList list;
    // Covers x 60 to 140 and y 280 to 320, so the second probe lies 5 units inside the lower right
    // corner, and the next two lie 10 units beyond the top and right edges.
    list.items.push_back(Rectangle({100, 300}, {80, 40}, {1, 0, 0, 1}));
    const Image image = Render(list);
    // Stops the test before any point is looked up in a picture of another width.
    ASSERT_EQ(image.width, kWidth);
    ExpectColor(image, {100, 300}, {255, 0, 0});
    ExpectColor(image, {135, 285}, {255, 0, 0});
    ExpectBackground(image, {100, 330});
    ExpectBackground(image, {150, 300});
    ExpectBackground(image, {100, -300});  // the mirror image, had y pointed down
}

TEST_F(SdlRendererTest, AClippedItemShowsOnlyInsideItsClipAndTheNextUnclippedOneWhole) {
    DrawList list;
    DrawItem clipped = Rectangle({0, 0}, {400, 400}, {1, 0, 0, 1});
    clipped.clipped = true;
    // The rectangle reaches 200 units each way, so the background probes below are inside it and
    // are blank purely because of the clip.
    clipped.clip = {{-100, -50}, {100, 150}};
    list.items.push_back(clipped);
    // Lies wholly below the clip of the item before it, so a clip left in force would hide it.
    list.items.push_back(Rectangle({0, -300}, {100, 100}, {0, 1, 0, 1}));
    const Image image = Render(list);
    ExpectColor(image, {0, 0}, {255, 0, 0});
    ExpectColor(image, {90, 140}, {255, 0, 0});
    ExpectBackground(image, {120, 0});
    ExpectBackground(image, {0, 170});
    ExpectBackground(image, {0, -80});
    ExpectColor(image, {0, -300}, {0, 255, 0});

    list.items[0].clip = {{50, 50}, {50, 80}};  // no area: nothing of it shows
    const Image none = Render(list);
    ExpectBackground(none, {0, 0});
    // On the very line that the zero-width clip shrinks to.
    ExpectBackground(none, {50, 60});
    ExpectColor(none, {0, -300}, {0, 255, 0});
}

TEST_F(SdlRendererTest, RotatedRectangleFollowsItsTransform) {
    DrawList list;
    // A quarter turn makes the 300 by 20 bar 20 wide and 300 tall: 120 above and below the centre
    // is now covered, while 120 to the right, covered without the turn, is background.
    list.items.push_back(Rectangle({0, 0}, {300, 20}, {1, 1, 1, 1}, 90));
    const Image image = Render(list);
    ExpectColor(image, {0, 120}, {255, 255, 255});
    ExpectColor(image, {0, -120}, {255, 255, 255});
    ExpectBackground(image, {120, 0});
}

TEST_F(SdlRendererTest, SpriteIsUprightModulatedAndBlended) {
    DrawList list;
    const auto sprite = SpriteOf(Quadrants(true));
    DrawItem plain = Rectangle({-100, 0}, {160, 160}, {1, 1, 1, 1});
    plain.sprite = sprite.get();
    // The colour multiplies the white texels into yellow at half alpha.
    DrawItem tinted = Rectangle({100, 0}, {160, 160}, {1, 1, 0, 0.5f});
    tinted.sprite = sprite.get();
    list.items = {plain, tinted};
    const Image image = Render(list);
    ExpectColor(image, {-100, 40}, {255, 255, 255});  // the picture's top row is at the top
    ExpectBackground(image, {-100, -40});             // its clear half lets the background through
    // Straight alpha: half of yellow over half of the background.
    ExpectColor(image, {100, 40}, {153, 178, 76});
    // Half of the tint's alpha times the texel's alpha of zero is still zero, so the tint must not
    // show here.
    ExpectBackground(image, {100, -40});
}

TEST_F(SdlRendererTest, RadialFillSweepsClockwiseFromTheTop) {
    DrawList list;
    DrawItem half = Rectangle({0, 200}, {200, 200}, {1, 1, 1, 1});
    // Half a turn from the top covers the right half of the square, x 0 to 100.
    half.fillAmount = 0.5f;
    DrawItem most = Rectangle({0, -200}, {200, 200}, {1, 1, 1, 1});
    const auto sprite = SpriteOf(Quadrants());
    most.sprite = sprite.get();
    // 0.75 of a turn is 270 degrees: upper right, lower right, then lower left. The coloured
    // quadrants show that the partial shape still maps texels to their own places.
    most.fillAmount = 0.75f;
    list.items = {half, most};
    const Image image = Render(list);

    ExpectColor(image, {60, 260}, {255, 255, 255});
    ExpectColor(image, {60, 140}, {255, 255, 255});
    ExpectBackground(image, {-60, 260});
    ExpectBackground(image, {-60, 140});

    // Three quarters from 12 o'clock leave the upper left out; the rest shows its own texels.
    ExpectColor(image, {50, -150}, {0, 255, 0});
    ExpectColor(image, {50, -250}, {255, 255, 255});
    ExpectColor(image, {-50, -250}, {0, 0, 255});
    ExpectBackground(image, {-50, -150});
}

class SdlTextTest : public SdlRendererTest {
  protected:
    // Draws one yellow line laid out by the renderer's own measurer, as the text widget would,
    // and checks where its ink falls against the line's box. `boxWidth` below 1 lays it out in a
    // narrower box, as when hinting at a small window's pixel size widens the rendered line.
    void ExpectInkInBox(const std::string& font, float boxWidth = 1,
                        const std::string& text = "Score 12345", float size = 48) {
        // Measured at the scale the picture is drawn at, as the host sets it from its screen.
        host::TextWidget::SetDrawScale(kScale);
        const auto measurer = sdl_->MakeTextMeasurer();
        const host::FontAsset asset("Font/Test", "Test", font);
        const float w = measurer->Advance(&asset, size, text) * boxWidth;
        const float h = measurer->LineHeight(&asset, size);
        ASSERT_GT(w, size * 1.8f);
        ASSERT_GT(h, size * 0.8f);

        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.transform = host::Affine2::Compose({0, -100}, 0, {1, 1});
        item.rect = {{-w / 2, -h / 2}, {w / 2, h / 2}};
        item.color = {1, 1, 0, 1};
        item.text = text;
        item.font = font;
        item.fontSize = size;
        DrawList list;
        list.items.push_back(item);
        const Image image = Render(list);

        // The box on screen, in pixels.
        const float left = (-w / 2) * kScale + kWidth / 2.0f;
        const float right = (w / 2) * kScale + kWidth / 2.0f;
        const float top = kHeight / 2.0f - (-100 + h / 2) * kScale;
        const float bottom = kHeight / 2.0f - (-100 - h / 2) * kScale;
        const float margin = 3;
        int inside = 0, outside = 0, inkLeft = kWidth, inkRight = -1, maxRed = 0, maxBlue = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = image.At(x, y);
                if (std::abs(p[0] - 51) + std::abs(p[1] - 102) + std::abs(p[2] - 153) < 12) {
                    continue;
                }
                if (x >= left - margin && x <= right + margin && y >= top - margin &&
                    y <= bottom + margin) {
                    ++inside;
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                    maxRed = std::max<int>(maxRed, p[0]);
                    maxBlue = std::max<int>(maxBlue, p[2]);
                } else {
                    ++outside;
                }
            }
        }
        EXPECT_GT(inside, (right - left) * (bottom - top) * 0.1f);
        EXPECT_EQ(outside, 0);
        // Yellow ink: full red in the strokes, never bluer than the background beneath.
        EXPECT_GE(maxRed, 250);
        EXPECT_LE(maxBlue, 155);
        // The ink spans the measured width: drawing and measuring agree on the size.
        EXPECT_LT(inkLeft, left + (right - left) * 0.1f);
        EXPECT_GT(inkRight, right - (right - left) * 0.1f);
    }
};

TEST_F(SdlTextTest, LineInksInsideItsBox) {
    ExpectInkInBox(kFont);
}

// Ink more than the 3 pixel margin past the box would count as outside, and the line must still
// reach near both ends, so it has to be squeezed rather than cut short.
TEST_F(SdlTextTest, ALineWiderThanItsBoxIsNarrowedToIt) {
    ExpectInkInBox(kFont, 0.9f);
}

// Sizes whose pixel size rounds up at this scale (8.5 to 9, 9.5 to 10, 10.5 to 11): a long line
// measured at the font's reference size and scaled down is drawn a few pixels past its box.
TEST_F(SdlTextTest, ALongLineAtARoundedPixelSizeInksInsideItsBox) {
    for (float size : {17.0f, 19.0f, 21.0f}) {
        SCOPED_TRACE(size);
        ExpectInkInBox(kFont, 1, "advertising identifier, your IP address, and", size);
    }
}

// Text is laid out with the widths the picture shows: at a small window's scale, hinting and the
// rounding of the pixel size make a line wider (or narrower) than the font's reference size
// scaled down, and a line laid out by that would be cut at its box's edge.
TEST_F(SdlTextTest, MeasuredWidthIsTheDrawnLinesAtEveryScale) {
    platform::SdlTextCache lines(renderer_);
    const auto measurer = sdl_->MakeTextMeasurer();
    const host::FontAsset asset("Font/Test", "Test", kFont);
    const std::string text = "advertising identifier, your IP address, and";
    for (float scale : {388.0f / 576, 360.0f / 576, 320.0f / 576, 1.0f, 1.5f}) {
        host::TextWidget::SetDrawScale(scale);
        for (float size : {17.0f, 19.0f, 26.0f, 32.0f}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", size " << size);
            const int pixels = static_cast<int>(std::lround(size * scale));
            const platform::SdlTextCache::Line* drawn = lines.Get(kFont, pixels, text);
            ASSERT_NE(drawn, nullptr);
            EXPECT_NEAR(measurer->Advance(&asset, size, text) * scale,
                        static_cast<float>(drawn->width), 0.01f);
        }
    }
}

// Measuring and drawing both have to fall back, and to matching sizes, for the ink to fit the
// measured box.
TEST_F(SdlTextTest, MissingFontFileFallsBack) {
    ExpectInkInBox("/nonexistent/font.ttf");
}

// Pictures drawn ahead of their use become textures a few at a time between frames; drawing
// one afterwards makes no texture of its own.
TEST_F(SdlRendererTest, PicturesDrawnAheadAreUploadedAFewAtATime) {
    host::Log log;
    host::ResourceLoader loader(log, std::string(CONCENTRIC_SOURCE_DIR) + "/assets");
    std::vector<std::shared_ptr<const host::ImageAsset>> sprites;
    for (const char* name : {"good", "cool", "excellent"}) {
        // The cast gives null when the loaded asset is not an image, which the assertion below
        // reports by name.
        sprites.push_back(std::dynamic_pointer_cast<const host::ImageAsset>(
            loader.Load(std::string("Image/") + name, host::AssetKind::Sprite)));
        ASSERT_NE(sprites.back(), nullptr) << name;
        sprites.back()->SharedPixels();
    }
    // At most two uploads a call: three pictures give 2 textures, then 3, and a third call finds
    // nothing left to do.
    sdl_->UploadAhead(loader, 2);
    EXPECT_EQ(sdl_->TextureCount(), 2u);
    sdl_->UploadAhead(loader, 2);
    EXPECT_EQ(sdl_->TextureCount(), 3u);
    sdl_->UploadAhead(loader, 2);
    EXPECT_EQ(sdl_->TextureCount(), 3u);

    DrawList list;
    for (const auto& sprite : sprites) {
        list.items.push_back(Rectangle({0, 0}, {50, 50}, {1, 1, 1, 1}));
        list.items.back().sprite = sprite.get();
    }
    // Draws all three sprites; the count staying at 3 shows that the textures made ahead are the
    // ones used.
    sdl_->Draw(list, kWidth, kHeight, kBackground);
    EXPECT_EQ(sdl_->TextureCount(), 3u);
}

// A picture whose item shows nothing this frame (clear, or wholly under an opaque plain rectangle
// drawn after it) is not drawn for it, and is listed for drawing ahead; the picture looks the same.
TEST_F(SdlRendererTest, APictureItsFrameDoesNotShowIsLeftForDrawingAhead) {
    const auto lazy = [] {
        return std::make_shared<host::ImageAsset>(host::AssetKind::Sprite, "Image/Test", Vec2{8, 8},
                                                  [] { return *Quadrants(); });
    };
    const auto under = lazy(), across = lazy(), clear = lazy(), dimmed = lazy(), after = lazy();
    const auto item = [](const std::shared_ptr<const host::ImageAsset>& sprite, Vec2 at,
                         float alpha = 1) {
        DrawItem i = Rectangle(at, {60, 60}, {1, 1, 1, alpha});
        i.sprite = sprite.get();
        return i;
    };
    DrawList list;
    list.items = {item(under, {-100, 0}), item(across, {100, 0}), item(clear, {0, -300}, 0),
                  item(dimmed, {0, 300})};
    list.items.push_back(Rectangle({-50, 0}, {200, 200}, {0, 0, 1, 1}));     // over `under` only
    list.items.push_back(Rectangle({0, 300}, {200, 200}, {0, 0, 1, 0.5f}));  // see-through
    list.items.push_back(item(after, {-100, 0}));                            // over the opaque one
    const Image image = Render(list);
    EXPECT_FALSE(under->Drawn());
    EXPECT_FALSE(clear->Drawn());
    EXPECT_TRUE(across->Drawn());
    EXPECT_TRUE(dimmed->Drawn());
    EXPECT_TRUE(after->Drawn());
    const std::vector<const host::ImageAsset*> hidden = sdl_->HiddenPictures();
    EXPECT_EQ(hidden, (std::vector<const host::ImageAsset*>{clear.get(), under.get()}));
    ExpectColor(image, {-140, 40}, {0, 0, 255});      // the cover, where `under` lies alone
    ExpectColor(image, {120, -20}, {255, 255, 255});  // `across`, out of the cover
}

TEST_F(SdlRendererTest, TexturesAreFreedAndTextCacheIsBounded) {
    DrawList list;
    list.items.push_back(Rectangle({0, 0}, {50, 50}, {1, 1, 1, 1}));
    auto sprite = SpriteOf(Quadrants());
    list.items[0].sprite = sprite.get();
    sdl_->Draw(list, kWidth, kHeight, kBackground);
    EXPECT_EQ(sdl_->TextureCount(), 1u);
    sdl_->Draw(list, kWidth, kHeight, kBackground);
    EXPECT_EQ(sdl_->TextureCount(), 1u);  // one texture per picture, not per frame

    DrawItem score;
    score.kind = DrawItem::Kind::Text;
    score.rect = {{-100, -20}, {100, 20}};
    score.font = kFont;
    score.fontSize = 20;
    // The list still holds the raw pointer at this moment, so it has to be cleared before the next
    // Draw, as the loop does first.
    sprite.reset();  // drops the picture: its texture goes
    // Each number is a different string, so no draw can reuse the text of an earlier one.
    for (int i = 0; i < 400; ++i) {
        list.items.clear();
        const std::string number = std::to_string(i);
        score.text = number;
        list.items.push_back(score);
        sdl_->Draw(list, kWidth, kHeight, kBackground);
    }
    // An unbounded cache would have reached 400 by now.
    EXPECT_EQ(sdl_->TextureCount(), 256u);
}

}  // namespace
