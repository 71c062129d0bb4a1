// ResourceLoader: assets from the assets folder by path and kind, kept for the host's life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
#include "host/core/Callback.h"
#include "host/core/Function.h"
#include "host/core/Log.h"

namespace host {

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
    // made is then drawn or rendered on a worker thread, so its first use does not stall. A
    // template or an animation clip is read and parsed on a worker from the start, and the
    // loader's phase takes the document (waiting for it if need be): it finishes in the same
    // frame whatever the worker's speed, and says what was wrong with it on the game thread.
    uint64_t BeginLoad(const std::string& path, AssetKind kind);
    bool IsDone(uint64_t request) const;
    // Reads and parses a template or an animation clip on a worker and keeps it in the loader's
    // phase of a later frame, for a use to come. Quiet: a missing or bad file is left for that
    // use to find and report, as if this had never been asked. Nothing without workers.
    void Prefetch(const std::string& path, AssetKind kind);
    // The result of a finished load (none if it found nothing); the request is then forgotten.
    std::shared_ptr<const Asset> TakeResult(uint64_t request);
    void Step();
    // Waits until what the workers are making is made (for tools and benchmarks that measure
    // what comes after; the game itself never waits).
    void WaitForWorkers();
    // Off: nothing is made ahead on a worker thread (where threads cannot be started); what a
    // background load found is made on its first use instead. Always off where the platform has
    // no threads at all: the workers' code is then left out of the build.
    void SetBackgroundWorkers(bool on) { backgroundWorkers_ = on; }
    // Off: pictures are never drawn ahead, only on their first use (a platform that shows no
    // frames, Platform::DrawsPictures); sounds and documents are made as before.
    void SetPicturesAhead(bool on) { picturesAhead_ = on; }
    // On: a font without an installed file is its family alone (a browser draws with its own).
    void SetFontsByFamily(bool on) { fontsByFamily_ = on; }
    // Each kept picture that is drawn already, until `visit` answers false: a renderer can take
    // them up ahead of their first use. Pictures not drawn yet are left for their first use.
    void VisitDrawnPictures(const Function<bool(const std::shared_ptr<const Image>&)>& visit) const;
    // Starts drawing a kept picture on a worker unless it is drawn or being drawn already: for a
    // renderer's item that did not show its picture in a frame, so that a later frame finds it
    // drawn. Nothing without workers.
    void DrawAhead(const ImageAsset& picture);

    // How many loads reached the assets (the others were kept ones).
    int LoadCount() const { return loadCount_; }
    const std::filesystem::path& Root() const { return root_; }
    // A further folder searched after the root, for files the root lacks (tests and tools use
    // it for assets of their own).
    void AddFallbackFolder(std::filesystem::path folder);
    // Starts reading the sprite and sound definitions on a worker, for the start's first
    // pictures: their first use then takes the books (waiting for them if need be) and writes
    // the lines the reading logged, as if it had read them itself. Nothing without workers.
    void ReadDefinitionsAhead();

  private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kHasThreads = false;
#else
    static constexpr bool kHasThreads = true;
#endif
    // A worker was started for `result` (never, without threads: the compiler then drops the
    // code that waits for one).
    template <class T>
    static bool Started(const std::future<T>& result) {
        return kHasThreads && result.valid();
    }
    bool Workers() const {
        return kHasThreads && backgroundWorkers_;
    }

    // A JSON file read and parsed, or why not: what a worker hands back for the game thread to
    // log and keep.
    struct ReadJson {
        bool found = false;       // some folder had the file
        std::optional<Json> doc;  // none: no such file, or refused, or not valid JSON
        // A template's document, checked and laid out for copying (then in place of `doc`).
        std::shared_ptr<const TemplateShape> shape;
        std::string refused;  // why the file was not read: it is too large
        std::string error;    // the parser's complaint
        bool Good() const { return doc || shape; }
    };
    struct Request {
        std::string path;
        AssetKind kind;
        bool done = false;
        std::shared_ptr<const Asset> result;
        std::future<ReadJson> ahead;  // a template or clip read and parsed on a worker
        bool prefetch = false;        // kept if good, then forgotten; nobody takes the result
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
    // Reads and parses `relative` from the first of `folders` that has it, a template into its
    // shape; logs nothing, so that a worker may call it.
    static ReadJson ReadAndParse(const std::vector<std::filesystem::path>& folders,
                                 const std::string& relative, AssetKind kind);
    std::vector<std::filesystem::path> Folders() const;
    // The asset made from a template's or clip's file, or none (logged when it is bad).
    std::shared_ptr<const Asset> FromJson(const std::string& path, AssetKind kind, ReadJson read);
    // Load's end for a file a worker read and parsed.
    std::shared_ptr<const Asset> KeepAhead(const std::string& path, AssetKind kind, ReadJson read);
    // Starts reading and parsing a document on a worker, where it helps.
    void ReadAhead(Request& r);
    // A book of definitions read on a worker, and what its reading logged.
    template <class Book>
    struct BookRead {
        Book book;
        std::vector<LogEntry> lines;
    };
    // A book's definition files, each handed to `add` (the book's AddDefinitions); one for
    // every kind of book.
    using AddDefinitions = Callback<const Json&, const std::string&, Log&>;
    static void ReadDefinitions(const std::vector<std::filesystem::path>& folders,
                                const std::string& folder, const char* what,
                                const AddDefinitions& add, Log& log);
    static void ReadDefinitionsIn(const std::filesystem::path& root, const std::string& folder,
                                  const char* what, const AddDefinitions& add, Log& log);
    template <class Book>
    static std::future<BookRead<Book>> ReadBookAhead(std::vector<std::filesystem::path> folders,
                                                     const char* folder, const char* what);
    template <class Book>
    void TakeBook(std::optional<Book>& book, std::future<BookRead<Book>>& ahead, const char* folder,
                  const char* what);
    void EnsureSprites();
    void EnsureSounds();
    void EnsureFonts();

    Log& log_;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> fallbacks_;
    std::optional<SpriteBook> sprites_;
    std::optional<SoundBook> sounds_;
    std::future<BookRead<SpriteBook>> spritesAhead_;
    std::future<BookRead<SoundBook>> soundsAhead_;
    std::optional<Json> fonts_;
    std::map<std::pair<AssetKind, std::string>, std::shared_ptr<const Asset>> cache_;
    std::map<uint64_t, Request> requests_;
    uint64_t nextRequest_ = 1;
    int loadCount_ = 0;
    // Last: the loader waits for its workers before anything they use goes.
    std::vector<std::future<void>> workers_;
    std::vector<const Asset*> drawingAhead_;  // the pictures a worker was given
    bool backgroundWorkers_ = true;
    bool picturesAhead_ = true;
    bool fontsByFamily_ = false;
};

// True for names made of plain path parts: no "..", no absolute or empty parts, no backslashes.
// Asset names come from data files, which must not reach outside the assets folder.
bool IsSafeAssetPath(const std::string& path);

}  // namespace host
