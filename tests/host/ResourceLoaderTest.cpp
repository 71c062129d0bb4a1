/*
 * Loads the project's own assets and checks that costly work is put off and shared. An asset knows
 * its size or length as soon as it is loaded, while pixels or samples are made on the first
 * request and then kept. LoadCount rises when a load goes to the assets and not when the cache
 * answers, which is how the tests tell the two apart.
 */
#include "host/ResourceLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "host/Log.h"

namespace {

class ResourceLoaderTest : public ::testing::Test {
  protected:
    // Declared before the loader, which is built with it and must be destroyed first.
    host::Log log;
    host::ResourceLoader loader{log, std::string(CONCENTRIC_SOURCE_DIR) + "/assets"};

    // The cast gives null for a missing asset and for one of another kind alike.
    std::shared_ptr<const host::ImageAsset> Sprite(const std::string& name) {
        return std::dynamic_pointer_cast<const host::ImageAsset>(
            loader.Load("Image/" + name, host::AssetKind::Sprite));
    }
    std::shared_ptr<const host::AudioClipAsset> Sound(const std::string& name) {
        return std::dynamic_pointer_cast<const host::AudioClipAsset>(
            loader.Load("Sound/" + name, host::AssetKind::AudioClip));
    }
};

TEST_F(ResourceLoaderTest, ASpriteIsDrawnOnceOnFirstUseAndSharedByEveryLoad) {
    auto first = Sprite("panel_score");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->Drawn());
    // Taken before anything is drawn, to be compared with the real pixels below.
    const host::Vec2 size = first->NativeSize();
    auto second = Sprite("panel_score");
    EXPECT_EQ(first, second);
    EXPECT_EQ(loader.LoadCount(), 1);

    const auto pixels = first->SharedPixels();
    EXPECT_TRUE(first->Drawn());
    EXPECT_EQ(second->SharedPixels(), pixels);
    EXPECT_EQ(size.x, static_cast<float>(pixels->width));
    EXPECT_EQ(size.y, static_cast<float>(pixels->height));
}

TEST_F(ResourceLoaderTest, ASoundKnowsItsLengthBeforeItIsRenderedOnce) {
    for (const char* name : {"GameBgm", "Break_Ring", "Cheer", "Fireworks_Crackle", "click"}) {
        auto clip = Sound(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->Rendered()) << name;
        const float length = clip->Length();
        EXPECT_EQ(Sound(name), clip) << name;
        const auto samples = clip->SharedClip();
        EXPECT_TRUE(clip->Rendered()) << name;
        // Compared exactly: the length promised before rendering is no estimate.
        EXPECT_EQ(length, samples->Length()) << name;
        EXPECT_GT(length, 0) << name;
        EXPECT_EQ(clip->SharedClip(), samples) << name;
    }
    // Ten calls for five names, so each second call came from the cache.
    EXPECT_EQ(loader.LoadCount(), 5);
}

TEST_F(ResourceLoaderTest, BackgroundLoadsShareTheKeptAssetAndUnloadDropsIt) {
    const uint64_t request = loader.BeginLoad("Image/good", host::AssetKind::Sprite);
    loader.Step();
    ASSERT_TRUE(loader.IsDone(request));
    const auto asset = loader.TakeResult(request);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(Sprite("good"), asset);
    EXPECT_TRUE(loader.IsCached("Image/good"));
    EXPECT_EQ(loader.LoadCount(), 1);

    loader.Unload("Image/good");
    EXPECT_FALSE(loader.IsCached("Image/good"));
    // The test still holds the old asset, so its address cannot be reused and a different pointer
    // means a new object.
    EXPECT_NE(Sprite("good"), asset);
    EXPECT_EQ(loader.LoadCount(), 2);
    // Nothing is kept for what is not there: every try reaches the assets.
    EXPECT_EQ(Sound("NoSuchSound"), nullptr);
    EXPECT_EQ(Sound("NoSuchSound"), nullptr);
    // The two failed tries raise the count from 2 to 4, while the cache holds only the reloaded
    // sprite.
    EXPECT_EQ(loader.LoadCount(), 4);
    EXPECT_EQ(loader.CacheSize(), 1u);
}

}  // namespace
