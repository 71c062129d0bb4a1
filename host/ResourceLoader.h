#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Asset.h"
#include "host/SoundSynth.h"
#include "host/SpriteSynth.h"

namespace host {

class Log;

// Reads assets from the assets folder by path: "Image/" sprites and textures (generated from
// the definitions in Image/*.json), "Sound/" clips (synthesised from Sound/*.json), "Config/"
// text assets (Config/NAME.json as text), "Font/" fonts (through the font map Font/fonts.json),
// "Prefabs/UI/" and "Effect/" templates, and "Animator/" clips (NAME.json). Every load makes the
// asset anew; only the parsed definitions are kept: caching is the game's resource manager's job.
class ResourceLoader {
  public:
    ResourceLoader(Log& log, std::filesystem::path root);

    // The asset at `path` of `kind`, or none when there is no such asset (nothing is logged:
    // the caller says what it missed).
    std::shared_ptr<const Asset> Load(const std::string& path, AssetKind kind);
    // Drops what the loader keeps for `path`; the next Load makes it again.
    void Unload(const std::string& path);

    // Background loads finish in the loader's phase of a later frame.
    uint64_t BeginLoad(const std::string& path, AssetKind kind);
    bool IsDone(uint64_t request) const;
    // The result of a finished load (none if it found nothing); the request is then forgotten.
    std::shared_ptr<const Asset> TakeResult(uint64_t request);
    void Step();

    // How many loads reached the assets (for tests of caches above the loader).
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
    std::map<uint64_t, Request> requests_;
    uint64_t nextRequest_ = 1;
    int loadCount_ = 0;
};

// True for names made of plain path parts: no "..", no absolute or empty parts, no backslashes.
// Asset names come from data files, which must not reach outside the assets folder.
bool IsSafeAssetPath(const std::string& path);

}  // namespace host
