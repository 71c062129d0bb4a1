// ResourceLoader: assets from the assets folder by path and kind, kept for the host's life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/assets/Asset.h"
#include "host/assets/SoundSynth.h"
#include "host/assets/SpriteSynth.h"

namespace host {

class Log;

// Reads assets from the assets folder by path: "Image/" sprites and textures (generated from
// the definitions in Image/*.json), "Sound/" clips (synthesised from Sound/*.json), "Config/"
// text assets (Config/NAME.json as text), "Font/" fonts (through the font map Font/fonts.json),
// "Prefabs/UI/" and "Effect/" templates, and "Animator/" clips (NAME.json). What it makes is kept
// by kind and path for the life of the host: every load of a path shares one asset, so a
// renderer's cache keyed by the picture hits. Generated pictures and sounds are drawn or rendered
// on first use, or ahead of it on a worker thread when loaded in the background.
class ResourceLoader {
  public:
    ResourceLoader(Log& log, std::filesystem::path root);

    // Our assets are small text files (the largest, a screen template, about 100 KB); a file past
    // this is not one of them, and reading it could stall the start.
    static constexpr std::size_t kMaxAssetBytes = 1 << 20;

    // The asset at `path` of `kind`, or none when there is no such asset (nothing is logged:
    // the caller says what it missed; nothing is kept, so a later load tries again).
    std::shared_ptr<const Asset> Load(const std::string& path, AssetKind kind);
    // The kept asset at `path` of `kind`, without loading it.
    std::shared_ptr<const Asset> Cached(const std::string& path, AssetKind kind) const;
    bool IsCached(const std::string& path) const;
    std::size_t CacheSize() const { return cache_.size(); }
    // Drops what the loader keeps for `path`; the next Load makes it again.
    void Unload(const std::string& path);

    // Background loads finish in the loader's phase of a later frame; a picture or sound they
    // made is then drawn or rendered on a worker thread, so its first use does not stall.
    uint64_t BeginLoad(const std::string& path, AssetKind kind);
    bool IsDone(uint64_t request) const;
    // The result of a finished load (none if it found nothing); the request is then forgotten.
    std::shared_ptr<const Asset> TakeResult(uint64_t request);
    void Step();
    // Waits until what the workers are making is made (for tools and benchmarks that measure
    // what comes after; the game itself never waits).
    void WaitForWorkers();
    // Off: nothing is made ahead on a worker thread (where threads cannot be started); what a
    // background load found is made on its first use instead.
    void SetBackgroundWorkers(bool on) { backgroundWorkers_ = on; }
    // On: a font without an installed file is its family alone (a browser draws with its own).
    void SetFontsByFamily(bool on) { fontsByFamily_ = on; }
    // Each kept picture that is drawn already, until `visit` answers false: a renderer can take
    // them up ahead of their first use. Pictures not drawn yet are left for their first use.
    void VisitDrawnPictures(
        const std::function<bool(const std::shared_ptr<const Image>&)>& visit) const;

    // How many loads reached the assets (the others were kept ones).
    int LoadCount() const { return loadCount_; }
    const std::filesystem::path& Root() const { return root_; }
    // A further folder searched after the root, for files the root lacks (tests and tools use
    // it for assets of their own).
    void AddFallbackFolder(std::filesystem::path folder) {
        fallbacks_.push_back(std::move(folder));
    }

  private:
    struct Request {
        std::string path;
        AssetKind kind;
        bool done = false;
        std::shared_ptr<const Asset> result;
    };

    std::shared_ptr<const Asset> Make(const std::string& path, const std::string& name,
                                      AssetKind kind);
    // Starts drawing or rendering a generated asset on a worker.
    void MakeAhead(const std::shared_ptr<const Asset>& asset);
    std::shared_ptr<const Asset> LoadImage(const std::string& path, const std::string& name,
                                           AssetKind kind);
    std::shared_ptr<const Asset> LoadClip(const std::string& path, const std::string& name);
    std::shared_ptr<const Asset> LoadFont(const std::string& path, const std::string& name);
    std::optional<std::string> ReadText(const std::string& relative) const;
    template <class Book>
    void ReadDefinitions(const std::string& folder, const char* what, Book& book);
    template <class Book>
    void ReadDefinitionsIn(const std::filesystem::path& root, const std::string& folder,
                           const char* what, Book& book);
    void EnsureSprites();
    void EnsureSounds();
    void EnsureFonts();

    Log& log_;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> fallbacks_;
    std::optional<SpriteBook> sprites_;
    std::optional<SoundBook> sounds_;
    std::optional<Json> fonts_;
    std::map<std::pair<AssetKind, std::string>, std::shared_ptr<const Asset>> cache_;
    std::map<uint64_t, Request> requests_;
    uint64_t nextRequest_ = 1;
    int loadCount_ = 0;
    // Last: the loader waits for its workers before anything they use goes.
    std::vector<std::future<void>> workers_;
    bool backgroundWorkers_ = true;
    bool fontsByFamily_ = false;
};

// True for names made of plain path parts: no "..", no absolute or empty parts, no backslashes.
// Asset names come from data files, which must not reach outside the assets folder.
bool IsSafeAssetPath(const std::string& path);

}  // namespace host
