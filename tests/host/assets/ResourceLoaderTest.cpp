#include "host/assets/ResourceLoader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/core/Log.h"

namespace {

class ResourceLoaderTest : public ::testing::Test {
  protected:
    // Declared ahead of the loader, which is constructed with it: members are built in this order
    // and destroyed in reverse.
    host::Log log;
    host::ResourceLoader loader{log, std::string(CONCENTRIC_SOURCE_DIR) + "/assets"};

    // The cast gives null for a failed load and for an asset of another type alike, so a non-null
    // check in a test covers both.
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
    const host::Vec2 size = first->NativeSize();
    auto second = Sprite("panel_score");
    EXPECT_EQ(first, second);
    EXPECT_EQ(loader.LoadCount(), 1);

    const auto pixels = first->SharedPixels();
    EXPECT_TRUE(first->Drawn());
    EXPECT_EQ(second->SharedPixels(), pixels);
    // The size was read before anything was drawn, so equality shows it was known without the
    // pixels.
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
        EXPECT_EQ(length, samples->Length()) << name;
        EXPECT_GT(length, 0) << name;
        EXPECT_EQ(clip->SharedClip(), samples) << name;
    }
    // Five names were loaded twice each; the repeats came from the cache and left the count at
    // five.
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
    // The old asset is still held here, so its address can't be reused and a different pointer
    // means a newly made object.
    EXPECT_NE(Sprite("good"), asset);
    EXPECT_EQ(loader.LoadCount(), 2);
    // Nothing is kept for what is not there: every try reaches the assets.
    EXPECT_EQ(Sound("NoSuchSound"), nullptr);
    EXPECT_EQ(Sound("NoSuchSound"), nullptr);
    // Two loads of the good sprite plus two failed tries for the missing sound.
    EXPECT_EQ(loader.LoadCount(), 4);
    EXPECT_EQ(loader.CacheSize(), 1u);
}

// Without worker threads a background load only finds the asset; its picture is drawn on its
// first use, on the caller's thread.
TEST_F(ResourceLoaderTest, WithoutWorkersNothingIsDrawnAhead) {
    loader.SetBackgroundWorkers(false);
    const uint64_t request = loader.BeginLoad("Image/good", host::AssetKind::Sprite);
    loader.Step();
    // Waiting first rules out a worker that is merely late, so the undrawn state checked below is
    // final.
    loader.WaitForWorkers();
    const auto image =
        std::dynamic_pointer_cast<const host::ImageAsset>(loader.TakeResult(request));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->Drawn());
    EXPECT_GT(image->Pixels().width, 0);
    EXPECT_TRUE(image->Drawn());
}

// A picture a renderer did not show is drawn on a worker when asked, if it is the one the loader
// keeps for its path; without workers it waits for its first use.
TEST_F(ResourceLoaderTest, APictureAskedForAheadIsDrawnOnAWorker) {
    const auto kept = Sprite("panel_score");
    ASSERT_NE(kept, nullptr);
    const host::ImageAsset stranger(host::AssetKind::Sprite, "Image/panel_score",
                                    kept->NativeSize(), [] { return host::Image(1, 1); });
    loader.DrawAhead(stranger);
    loader.DrawAhead(*kept);
    loader.WaitForWorkers();
    EXPECT_TRUE(kept->Drawn());
    EXPECT_FALSE(stranger.Drawn());

    loader.SetBackgroundWorkers(false);
    const auto later = Sprite("bg_game");
    loader.DrawAhead(*later);
    loader.WaitForWorkers();
    EXPECT_FALSE(later->Drawn());
}

// A renderer takes up the pictures drawn ahead of their use: only drawn ones are visited (a
// visit never draws one), and the visit stops when told.
TEST_F(ResourceLoaderTest, OnlyDrawnPicturesAreVisitedAndTheVisitStopsWhenTold) {
    const uint64_t request = loader.BeginLoad("Image/good", host::AssetKind::Sprite);
    auto waiting = Sprite("panel_score");
    auto used = Sprite("bg_game");
    used->SharedPixels();
    loader.Step();  // hands out "good" and draws it on a worker
    loader.WaitForWorkers();
    const auto good = std::dynamic_pointer_cast<const host::ImageAsset>(loader.TakeResult(request));
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->Drawn());

    std::vector<std::shared_ptr<const host::Image>> seen;
    loader.VisitDrawnPictures([&seen](const std::shared_ptr<const host::Image>& picture) {
        seen.push_back(picture);
        return true;
    });
    // A worker drew one and the test drew another; the third is loaded but still undrawn.
    EXPECT_EQ(seen.size(), 2u);
    for (const auto& asset : {good, used}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), asset->SharedPixels()), seen.end());
    }
    EXPECT_FALSE(waiting->Drawn());

    int visits = 0;
    loader.VisitDrawnPictures([&visits](const std::shared_ptr<const host::Image>&) {
        ++visits;
        return false;
    });
    EXPECT_EQ(visits, 1);
}

// A file far past any asset of ours (a stray dump, a wrong copy) is refused with a line, not read
// into memory; one just under the limit still loads.
TEST(ResourceLoaderLimits, AnAssetFilePastTheSizeLimitIsRefusedWithALine) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("concentric-asset-limit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Config");
    // Writes a JSON string of exactly the given size: two quotes and bytes - 2 letters, so 10
    // bytes hold 8 letters. The stream is a temporary and closes at the end of the statement,
    // before the loader reads the file.
    const auto write = [&](const char* name, std::size_t bytes) {
        std::ofstream(folder / "Config" / name) << '"' << std::string(bytes - 2, 'x') << '"';
    };
    write("Huge.json", host::ResourceLoader::kMaxAssetBytes + 1);
    // This size equals the limit, so the bound itself is accepted and one byte more is not.
    write("Big.json", host::ResourceLoader::kMaxAssetBytes);

    host::Log log;
    std::vector<std::string> lines;
    log.AddListener([&](const host::LogEntry& e) { lines.push_back(e.message); });
    host::ResourceLoader loader{log, folder};
    EXPECT_EQ(loader.Load("Config/Huge", host::AssetKind::TextAsset), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Config/Huge.json' refused"), std::string::npos) << lines[0];
    EXPECT_NE(loader.Load("Config/Big", host::AssetKind::TextAsset), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    std::filesystem::remove_all(folder);
}

// A folder of assets of the tests' own: a good and a broken template, and sprite definitions
// one of which is refused.
class ResourceLoaderAheadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "Prefabs/UI");
        std::filesystem::create_directories(folder / "Image");
        std::ofstream(folder / "Prefabs/UI/Good.json") << R"({"name": "Good", "children": []})";
        std::ofstream(folder / "Prefabs/UI/Broken.json") << R"({"name": "Broken",)";
        std::ofstream(folder / "Image/a.json")
            << R"({"sprites": {"dot": {"size": [4, 4], "shapes": [{"type": "circle", "center": [2, 2],)"
            << R"("radius": 2, "fill": "#ffffff"}]}}})";
        std::ofstream(folder / "Image/b.json") << R"({"sprites": {"bad": {"size": [0, 4]}}})";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A loader over the folder and the lines its log took.
    struct Watched {
        explicit Watched(const std::filesystem::path& root) : loader(log, root) {
            log.AddListener([this](const host::LogEntry& e) { lines.push_back(e.message); });
        }
        host::Log log;
        host::ResourceLoader loader;
        std::vector<std::string> lines;
    };

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("concentric-ahead-" + std::to_string(::getpid()));
};

// Asked for ahead, a good template is kept in the loader's phase and a later load finds it; a
// broken or missing one is left as if never asked: its load logs what it logs today, each time.
TEST_F(ResourceLoaderAheadTest, APrefetchKeepsAGoodTemplateAndLeavesABadOneToItsLoad) {
    Watched today(folder), ahead(folder);
    for (const char* name : {"Prefabs/UI/Good", "Prefabs/UI/Broken", "Prefabs/UI/None"}) {
        ahead.loader.Prefetch(name, host::AssetKind::Template);
    }
    ahead.loader.Step();
    EXPECT_TRUE(ahead.lines.empty());
    EXPECT_TRUE(ahead.loader.IsCached("Prefabs/UI/Good"));
    EXPECT_EQ(ahead.loader.CacheSize(), 1u);
    const int loads = ahead.loader.LoadCount();
    for (Watched* w : {&today, &ahead}) {
        for (int twice = 0; twice < 2; ++twice) {
            for (const char* name : {"Prefabs/UI/Good", "Prefabs/UI/Broken", "Prefabs/UI/None"}) {
                w->loader.Load(name, host::AssetKind::Template);
            }
        }
    }
    EXPECT_EQ(ahead.lines, today.lines);
    ASSERT_EQ(today.lines.size(), 2u);  // the broken one, twice
    EXPECT_NE(today.lines[0].find("Prefabs/UI/Broken.json' is not valid JSON"), std::string::npos);
    // The good one was read once, ahead; the others reach the files on every load.
    EXPECT_EQ(ahead.loader.LoadCount(), loads + 4);
    EXPECT_EQ(today.loader.LoadCount(), 5);
}

// A background load of a template, read on a worker, finishes in the next loader phase with the
// same document and the same complaint as a load on the spot.
TEST_F(ResourceLoaderAheadTest, ABackgroundTemplateLoadEndsInTheNextPhaseAsALoadWould) {
    Watched today(folder), ahead(folder);
    const uint64_t good = ahead.loader.BeginLoad("Prefabs/UI/Good", host::AssetKind::Template);
    const uint64_t broken = ahead.loader.BeginLoad("Prefabs/UI/Broken", host::AssetKind::Template);
    EXPECT_FALSE(ahead.loader.IsDone(good));
    ahead.loader.Step();
    ASSERT_TRUE(ahead.loader.IsDone(good) && ahead.loader.IsDone(broken));
    const auto doc =
        std::dynamic_pointer_cast<const host::JsonAsset>(ahead.loader.TakeResult(good));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ahead.loader.TakeResult(broken), nullptr);
    const auto spot = std::dynamic_pointer_cast<const host::JsonAsset>(
        today.loader.Load("Prefabs/UI/Good", host::AssetKind::Template));
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(doc->Document(), spot->Document());
    today.loader.Load("Prefabs/UI/Broken", host::AssetKind::Template);
    EXPECT_EQ(ahead.lines, today.lines);
    EXPECT_EQ(ahead.loader.Load("Prefabs/UI/Good", host::AssetKind::Template), doc);
}

// Definitions read ahead on a worker log nothing until their first use, then the very lines a
// reading on the spot logs, and draw the same pictures.
TEST_F(ResourceLoaderAheadTest, DefinitionsReadAheadLogOnFirstUseAsIfReadThen) {
    Watched today(folder), ahead(folder);
    ahead.loader.ReadDefinitionsAhead();
    EXPECT_TRUE(ahead.lines.empty());
    const auto dot = [](Watched& w) {
        return std::dynamic_pointer_cast<const host::ImageAsset>(
            w.loader.Load("Image/dot", host::AssetKind::Sprite));
    };
    const auto early = dot(ahead), spot = dot(today);
    ASSERT_NE(early, nullptr);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(early->Pixels().rgba, spot->Pixels().rgba);
    ASSERT_EQ(today.lines.size(), 1u);
    EXPECT_NE(today.lines[0].find("Image/b.json"), std::string::npos) << today.lines[0];
    EXPECT_EQ(ahead.lines, today.lines);
    EXPECT_EQ(ahead.loader.Load("Image/bad", host::AssetKind::Sprite), nullptr);
}

// A folder added after the reading began is read too: what was read ahead without it is dropped.
TEST_F(ResourceLoaderAheadTest, AFallbackFolderAddedLaterHasItsDefinitionsRead) {
    Watched w(std::filesystem::path(CONCENTRIC_SOURCE_DIR) / "assets");
    w.loader.ReadDefinitionsAhead();
    w.loader.AddFallbackFolder(folder);
    EXPECT_NE(w.loader.Load("Image/dot", host::AssetKind::Sprite), nullptr);
    EXPECT_NE(w.loader.Load("Image/panel_score", host::AssetKind::Sprite), nullptr);
}

}  // namespace
