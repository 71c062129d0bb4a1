/*
 * Tests loading assets by name through ResourceManager, at once and in the background, and what
 * the host's cache keeps afterwards. Results are checked in three ways: the pointer returned, the
 * cache contents and the host's load count, which tells a cached answer from a fresh attempt. The
 * fixture creates a root node named Main before the manager is first used.
 */
#include <gtest/gtest.h>

#include "frame/Main.h"
#include "frame/ResourceManager.h"
#include "tests/support/HostFixture.h"

namespace {

using Strings = std::vector<std::string>;

class ResourceManagerTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        Scene().CreateRoot("Main");
    }
    ResourceManager& R() { return *ResourceManager::Instance(); }
    // Counts attempts, including those that find nothing; answers from the cache and refused names
    // do not add to it.
    int HostLoads() { return Host().Resources().LoadCount(); }
};

TEST_F(ResourceManagerTest, CachedSpriteIsLoadedOnce) {
    auto first = R().LoadSprite("color_1_2");
    ASSERT_NE(first, nullptr);
    auto second = R().LoadSprite("color_1_2");
    EXPECT_EQ(first, second);
    EXPECT_EQ(HostLoads(), 1);
    EXPECT_TRUE(Host().Resources().IsCached("Image/color_1_2"));
    EXPECT_EQ(Host().Resources().CacheSize(), 1u);
    EXPECT_GT(first->NativeSize().x, 0);
}

TEST_F(ResourceManagerTest, MissingSpriteLogsTwiceCachesNothingAndIsTriedAgain) {
    EXPECT_EQ(R().LoadSprite("NoSuchSprite"), nullptr);
    // Two copies of the same line, since one failed sprite load logs it twice.
    const Strings line(2, "Image/NoSuchSprite asset == null pls check the path");
    EXPECT_EQ(Messages(2), line);
    EXPECT_EQ(Host().Resources().CacheSize(), 0u);
    EXPECT_EQ(R().LoadSprite("NoSuchSprite"), nullptr);
    // A miss is not remembered, so the second request goes to the host again.
    EXPECT_EQ(HostLoads(), 2);
}

TEST_F(ResourceManagerTest, PathCachedAsOneKindIsNoneForAnother) {
    ASSERT_NE(R().LoadSprite("color_2_0"), nullptr);
    const int loads = HostLoads();
    EXPECT_EQ(R().Load("Image/color_2_0", host::AssetKind::Font), nullptr);
    // The unchanged count shows that the cached sprite settles the request: the path is not loaded
    // again as a font.
    EXPECT_EQ(HostLoads(), loads);
}

TEST_F(ResourceManagerTest, EachKindComesFromItsFolder) {
    EXPECT_NE(R().LoadAudioClip("Break_Ring"), nullptr);
    EXPECT_NE(R().LoadBytes("ConstStringData"), nullptr);
    auto font = R().LoadFont("showcardgothic");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(std::filesystem::exists(font->File()));
    EXPECT_EQ(R().LoadFont("NoSuchFont"), nullptr);
    // A sound name is not a sprite name.
    EXPECT_EQ(R().LoadSprite("Break_Ring"), nullptr);
}

TEST_F(ResourceManagerTest, NamesThatClimbOutOfTheAssetsFolderAreRefused) {
    // A plain climb, an absolute path, a climb that goes down one folder and up two, and a
    // backslash. The zero count below shows they are refused before any load is tried.
    for (const char* name : {"../../etc/passwd", "/etc/passwd", "a/../../b", "a\\b"}) {
        EXPECT_EQ(R().LoadBytes(name), nullptr) << name;
    }
    EXPECT_EQ(HostLoads(), 0);
}

TEST_F(ResourceManagerTest, BackgroundLoadArrivesOnALaterFrameAndIsCached) {
    std::vector<ResourceManager::AssetPtr> got;
    host::Callback<ResourceManager::AssetPtr> endcall = [&](ResourceManager::AssetPtr a) {
        got.push_back(a);
    };
    R().LoadAsync("Sound/GetScore", host::AssetKind::AudioClip, endcall);
    // A request for a path that is already loading is dropped together with its callback, so two
    // calls bring only one result.
    R().LoadAsync("Sound/GetScore", host::AssetKind::AudioClip, endcall);  // already loading
    EXPECT_TRUE(got.empty());
    Step(2);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_TRUE(Host().Resources().IsCached("Sound/GetScore"));
    R().LoadAsync("Sound/GetScore", host::AssetKind::AudioClip, endcall);  // cached: at once
    EXPECT_EQ(got.size(), 2u);

    R().LoadAsync("Sound/Nothing", host::AssetKind::AudioClip, endcall);
    Step(2);
    ASSERT_EQ(got.size(), 3u);
    // A failed background load still calls back, with null, and logs its line once.
    EXPECT_EQ(got[2], nullptr);
    EXPECT_EQ(Messages(2), Strings{"Sound/Nothing asset == null pls check the path"});

    R().UnloadAsset("Sound/GetScore");
    EXPECT_FALSE(Host().Resources().IsCached("Sound/GetScore"));
}

}  // namespace
