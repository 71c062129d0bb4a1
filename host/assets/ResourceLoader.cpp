// Loading assets by path and kind, keeping them, and loading them in the background.
#include "host/assets/ResourceLoader.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>

#include "host/core/FileCalls.h"
#include "host/core/FileText.h"
#include "host/core/Log.h"

namespace host {

namespace {

// Finds assets by path and kind, keeps what it makes, and moves slow work to worker threads where
// it can. Load looks in the cache, checks the path, then lets Make choose by kind: pictures and
// sounds come from books of definitions, fonts from one map, the rest from a file each. BeginLoad
// and Prefetch only queue a request; Step completes it, and TakeResult hands over what BeginLoad
// asked for. The cache, requests and books have no lock, so workers are given copies or shared
// pointers and their results are taken in on the calling thread.
constexpr const char* kTag = "Assets";

// One folder a kind may be in. The prefix ends in a slash, so "Images/Open" does not pass for
// "Image/".
struct Folder {
    AssetKind kind;
    const char* prefix;
};
// Templates live in two folders; every other kind in one.
constexpr Folder kFolders[] = {
    {AssetKind::Template, "Prefabs/UI/"}, {AssetKind::Template, "Effect/"},
    {AssetKind::Sprite, "Image/"},        {AssetKind::Texture, "Image/"},
    {AssetKind::AudioClip, "Sound/"},     {AssetKind::TextAsset, "Config/"},
    {AssetKind::Font, "Font/"},           {AssetKind::AnimationClip, "Animator/"},
};

// The name below the kind's folder, or none when the path is not in one of its folders.
std::optional<std::string> NameIn(const std::string& path, AssetKind kind) {
    // The path must be longer than the prefix, so "Image/" alone names nothing. Deeper folders
    // stay in the name: "Image/ui/Open" gives "ui/Open".
    for (const Folder& f : kFolders) {
        const std::string_view prefix = f.prefix;
        if (f.kind == kind && path.size() > prefix.size() &&
            path.compare(0, prefix.size(), prefix) == 0) {
            return path.substr(prefix.size());
        }
    }
    return std::nullopt;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind has no name here.
const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template:
            return "template";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::TextAsset:
            return "text asset";
        case AssetKind::Font:
            return "font";
        case AssetKind::AnimationClip:
            return "animation clip";
    }
    return "asset";
}

// "Image/SoundOpen" gives "SoundOpen"; a path without a slash is its own name.
std::string Asset::Name() const {
    const auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Judges the text alone, without touching the disk. Every part between slashes must be a real
// name: "Image//a", "Image/" and "Image/../a" are refused, while "Image/a..b" passes.
bool IsSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    const std::string_view whole = path;
    for (;;) {
        const auto slash = whole.find('/', start);
        // For the last part slash is npos, and the huge count that results is cut by substr to the
        // end of the path.
        const std::string_view part = whole.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

ResourceLoader::ResourceLoader(Log& log, std::filesystem::path root)
    : log_(log), root_(std::move(root)) {}

// The root comes first, then the fallbacks in the order they were added, so an earlier folder's
// file wins. It is a new list, which a worker can own.
std::vector<std::filesystem::path> ResourceLoader::Folders() const {
    std::vector<std::filesystem::path> folders{root_};
    folders.insert(folders.end(), fallbacks_.begin(), fallbacks_.end());
    return folders;
}

std::optional<std::string> ResourceLoader::ReadText(const std::string& relative) const {
    for (const auto& folder : Folders()) {
        if (folder.empty()) continue;
        FileTextError error;
        if (auto text = ReadFileText(folder / relative, &error, kMaxAssetBytes)) return text;
        // A file over the size limit ends the search, so that a fallback's copy does not quietly
        // take its place. Other failures just move on to the next folder.
        if (error.tooLarge) {
            log_.Error("Asset file '" + relative + "' refused: " + error.message, kTag);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Null means a refused path, a wrong folder or an asset that could not be made. Failures are not
// kept, so a later call tries again.
std::shared_ptr<const Asset> ResourceLoader::Load(const std::string& path, AssetKind kind) {
    // Only a safe path in its kind's folder is ever kept.
    if (auto kept = Cached(path, kind)) return kept;
    if (!IsSafeAssetPath(path)) {
        log_.Warning("Refused asset path '" + path + "': it must stay inside the assets folder",
                     kTag);
        return nullptr;
    }
    // A kind that does not fit the folder gives null without a log line, such as "Image/Open"
    // asked for as an audio clip.
    const auto name = NameIn(path, kind);
    if (!name) return nullptr;
    // Counts attempts, failed ones included, but not answers from the cache.
    ++loadCount_;
    auto asset = Make(path, *name, kind);
    if (asset) cache_[{kind, path}] = asset;
    return asset;
}

// The kind is part of the key because one "Image/" path can be kept both as a sprite and as a
// texture.
std::shared_ptr<const Asset> ResourceLoader::Cached(const std::string& path, AssetKind kind) const {
    const auto it = cache_.find({kind, path});
    return it == cache_.end() ? nullptr : it->second;
}

// True for the path under any kind, hence the walk over all entries.
bool ResourceLoader::IsCached(const std::string& path) const {
    return std::any_of(cache_.begin(), cache_.end(),
                       [&](const auto& entry) { return entry.first.second == path; });
}

std::shared_ptr<const Asset> ResourceLoader::Make(const std::string& path, const std::string& name,
                                                  AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
        case AssetKind::Texture:
            return LoadImage(path, name, kind);
        case AssetKind::AudioClip:
            return LoadClip(path, name);
        case AssetKind::Font:
            return LoadFont(path, name);
        case AssetKind::TextAsset: {
            // A text asset is a .json file too, but its text is handed on unparsed.
            auto text = ReadText(path + ".json");
            if (!text) return nullptr;
            return std::make_shared<TextAsset>(path, std::move(*text));
        }
        case AssetKind::Template:
        case AssetKind::AnimationClip: {
            return FromJson(path, kind, ReadAndParse(Folders(), path + ".json", kind));
        }
    }
    return nullptr;
}

ResourceLoader::ReadJson ResourceLoader::ReadAndParse(
    const std::vector<std::filesystem::path>& folders, const std::string& relative,
    AssetKind kind) {
    // Runs on a worker or on the calling thread, so it touches no member and logs nothing: faults
    // travel in the result, and FromJson reports them.
    ReadJson read;
    for (const auto& folder : folders) {
        if (folder.empty()) continue;
        FileTextError error;
        const auto text = ReadFileText(folder / relative, &error, kMaxAssetBytes);
        if (text) {
            read.found = true;
            read.doc = Json::Parse(*text, &read.error);
            // The shape takes over the document, so doc is emptied and only one of the two is set.
            // Making it here leaves that work to the worker when there is one.
            if (read.doc && kind == AssetKind::Template) {
                read.shape = std::make_shared<const TemplateShape>(std::move(*read.doc));
                read.doc.reset();
            }
            return read;
        }
        if (error.tooLarge) {
            read.refused = error.message;
            return read;
        }
    }
    return read;
}

std::shared_ptr<const Asset> ResourceLoader::FromJson(const std::string& path, AssetKind kind,
                                                      ReadJson read) {
    // A file found in no folder gives null without a log line; only a refused or malformed one is
    // reported.
    if (!read.refused.empty()) {
        log_.Error("Asset file '" + path + ".json' refused: " + read.refused, kTag);
    } else if (read.found && !read.Good()) {
        log_.Error("Asset '" + path + ".json' is not valid JSON: " + read.error, kTag);
    }
    if (read.shape) return std::make_shared<JsonAsset>(path, std::move(read.shape));
    if (!read.doc) return nullptr;
    return std::make_shared<JsonAsset>(kind, path, std::move(*read.doc));
}

// Makes no path check of its own: ReadAhead has done it before starting the read.
std::shared_ptr<const Asset> ResourceLoader::KeepAhead(const std::string& path, AssetKind kind,
                                                       ReadJson read) {
    // What Load does, with the file read and parsed already.
    if (auto kept = Cached(path, kind)) return kept;
    ++loadCount_;
    auto asset = FromJson(path, kind, std::move(read));
    if (asset) cache_[{kind, path}] = asset;
    return asset;
}

void ResourceLoader::Unload(const std::string& path) {
    // Must come before the cache is cleared: these are plain pointers, and dropping the cache
    // entry may destroy the asset whose path is read here.
    std::erase_if(drawingAhead_, [&](const Asset* asset) { return asset->Path() == path; });
    std::erase_if(cache_, [&](const auto& entry) { return entry.first.second == path; });
}

std::shared_ptr<const Asset> ResourceLoader::LoadImage(const std::string& path,
                                                       const std::string& name, AssetKind kind) {
    EnsureSprites();
    const SpriteDef* def = sprites_->Find(name);
    if (!def) return nullptr;
    const Vec2 size{static_cast<float>(def->width), static_cast<float>(def->height)};
    // Only the size is needed now. The definition is copied into the drawing function, so a worker
    // can draw without reaching into the book.
    return std::make_shared<ImageAsset>(kind, path, size,
                                        [def = *def] { return RasterizeSprite(def); });
}

std::shared_ptr<const Asset> ResourceLoader::LoadClip(const std::string& path,
                                                      const std::string& name) {
    EnsureSounds();
    auto recipe = sounds_->Find(name);
    if (!recipe) return nullptr;
    // Worked out from the recipe without rendering, so the length can be asked for while the sound
    // is still unmade.
    const float length = SoundLength(recipe->def, recipe->seed);
    return std::make_shared<AudioClipAsset>(
        path, length, [r = std::move(*recipe)] { return RenderSound(r.def, r.seed); });
}

std::shared_ptr<const Asset> ResourceLoader::LoadFont(const std::string& path,
                                                      const std::string& name) {
    EnsureFonts();
    const Json& entry = fonts_->Get(name);
    if (!entry.IsObject()) return nullptr;
    // The first listed file that exists on this machine wins, so the order in the font map is an
    // order of preference.
    for (const Json& file : entry.Get("files").Elements()) {
        const std::filesystem::path candidate = file.AsString();
        if (!candidate.empty() && IsFile(candidate)) {
            return std::make_shared<FontAsset>(path, entry.Get("family").AsString(), candidate);
        }
    }
    // With this set, a font without an installed file still loads, with its family name and an
    // empty file path, instead of being an error.
    if (fontsByFamily_)
        return std::make_shared<FontAsset>(path, entry.Get("family").AsString(), "");
    log_.Error("Font '" + name + "' has no installed file; install the Debian package " +
                   entry.Get("package").AsString(),
               kTag);
    return nullptr;
}

// Every definition file of a folder, in name order so that every machine reads them alike.
void ResourceLoader::ReadDefinitions(const std::vector<std::filesystem::path>& folders,
                                     const std::string& folder, const char* what,
                                     const AddDefinitions& add, Log& log) {
    for (const auto& root : folders) {
        if (!root.empty()) ReadDefinitionsIn(root, folder, what, add, log);
    }
}

void ResourceLoader::ReadDefinitionsIn(const std::filesystem::path& root, const std::string& folder,
                                       const char* what, const AddDefinitions& add, Log& log) {
    std::set<std::string> files;  // in name order
    for (std::string& name : FolderNames(root / folder)) {
        if (std::filesystem::path(name).extension() == ".json") files.insert(std::move(name));
    }
    for (const auto& file : files) {
        const std::string relative = folder + "/" + file;
        FileTextError readError;
        const auto text = ReadFileText(root / relative, &readError, kMaxAssetBytes);
        // This text stands when no file was read; a failed parse is given the same string for its
        // own message.
        std::string error = readError.tooLarge ? readError.message : "cannot read the file";
        const auto doc = text ? Json::Parse(*text, &error) : std::nullopt;
        if (!doc) {
            log.Error(std::string(what) + " '" + relative + "' unreadable: " + error, kTag);
            // One bad file is logged and passed over, so the folder's other definitions still
            // load.
            continue;
        }
        add(*doc, relative, log);
    }
}

template <class Book>
std::future<ResourceLoader::BookRead<Book>> ResourceLoader::ReadBookAhead(
    std::vector<std::filesystem::path> folders, const char* folder, const char* what) {
    // The folder list is moved into the worker, but folder and what stay bare pointers, so callers
    // must pass strings that outlive it, such as literals.
    return std::async(std::launch::async, [folders = std::move(folders), folder, what] {
        BookRead<Book> read;
        // A log of the worker's own, whose lines the game thread writes when it takes the book.
        Log log;
        // The listener writes into read, which is declared before log and so outlives it.
        log.AddListener([&read](const LogEntry& line) { read.lines.push_back(line); });
        ReadDefinitions(folders, folder, what,
                        AddDefinitions::Bind(&read.book, &Book::AddDefinitions), log);
        return read;
    });
}

template <class Book>
void ResourceLoader::TakeBook(std::optional<Book>& book, std::future<BookRead<Book>>& ahead,
                              const char* folder, const char* what) {
    // A book once taken is kept, so fallback folders must be added before the first picture or
    // sound is loaded if their definitions are to count.
    if (book) return;
    if (Started(ahead)) {
        // Waits if the worker is still reading. Its log lines are written here, on the calling
        // thread, before the book is put to use.
        BookRead<Book> read = ahead.get();
        for (const LogEntry& line : read.lines) log_.Write(line.level, line.message, line.tag);
        book.emplace(std::move(read.book));
        return;
    }
    book.emplace();
    ReadDefinitions(Folders(), folder, what, AddDefinitions::Bind(&*book, &Book::AddDefinitions),
                    log_);
}

void ResourceLoader::ReadDefinitionsAhead() {
    if (!Workers()) return;
    // A valid future means that a read is already under way, so a second call does not start
    // another.
    if (!sprites_ && !spritesAhead_.valid()) {
        spritesAhead_ = ReadBookAhead<SpriteBook>(Folders(), "Image", "Sprite definitions");
    }
    if (!sounds_ && !soundsAhead_.valid()) {
        soundsAhead_ = ReadBookAhead<SoundBook>(Folders(), "Sound", "Sound definitions");
    }
}

// Each get waits for the worker, then drops its book along with the log lines it collected. The
// future is left empty, so TakeBook reads again with the longer folder list and faults are logged
// once.
void ResourceLoader::AddFallbackFolder(std::filesystem::path folder) {
    fallbacks_.push_back(std::move(folder));
    // What is being read ahead lacks the new folder's definitions: read them again on use.
    if (Started(spritesAhead_)) spritesAhead_.get();
    if (Started(soundsAhead_)) soundsAhead_.get();
}

void ResourceLoader::EnsureSprites() {
    TakeBook(sprites_, spritesAhead_, "Image", "Sprite definitions");
}

void ResourceLoader::EnsureSounds() {
    TakeBook(sounds_, soundsAhead_, "Sound", "Sound definitions");
}

void ResourceLoader::EnsureFonts() {
    if (fonts_) return;
    // Set to an empty map before reading, so that a missing or broken file is tried and reported
    // once, and later font names are simply not found.
    fonts_.emplace(Json::MakeObject());
    const auto text = ReadText("Font/fonts.json");
    if (!text) return;
    std::string error;
    auto doc = Json::Parse(*text, &error);
    if (!doc || !doc->IsObject()) {
        log_.Error("Font map 'Font/fonts.json' unreadable: " + error, kTag);
        return;
    }
    fonts_ = std::move(*doc);
}

// Does not wait for the asset. The request stays until TakeResult removes it, so each id should be
// taken in the end.
uint64_t ResourceLoader::BeginLoad(const std::string& path, AssetKind kind) {
    const uint64_t id = nextRequest_++;
    Request& r = requests_[id];
    r.path = path;
    r.kind = kind;
    ReadAhead(r);
    return id;
}

void ResourceLoader::Prefetch(const std::string& path, AssetKind kind) {
    Request r;
    r.path = path;
    r.kind = kind;
    r.prefetch = true;
    ReadAhead(r);
    // Kept only if a background read has begun; otherwise the prefetch is dropped without effect,
    // as it is for pictures, sounds and fonts.
    if (Started(r.ahead)) requests_[nextRequest_++] = std::move(r);
}

void ResourceLoader::ReadAhead(Request& r) {
    // Only documents are read ahead here. The path tests are those of Load, because KeepAhead does
    // not repeat them; a request that fails one goes through Load in Step, which refuses it.
    const bool document = r.kind == AssetKind::Template || r.kind == AssetKind::AnimationClip;
    if (document && Workers() && IsSafeAssetPath(r.path) && NameIn(r.path, r.kind) &&
        !Cached(r.path, r.kind)) {
        r.ahead = std::async(std::launch::async, &ResourceLoader::ReadAndParse, Folders(),
                             r.path + ".json", r.kind);
    }
}

// An unknown or already taken id counts as done, so a caller waiting on one does not wait for
// ever.
bool ResourceLoader::IsDone(uint64_t request) const {
    auto it = requests_.find(request);
    return it == requests_.end() || it->second.done;
}

std::shared_ptr<const Asset> ResourceLoader::TakeResult(uint64_t request) {
    auto it = requests_.find(request);
    if (it == requests_.end()) return nullptr;
    // Taken before it is done, a request gives null and is dropped. Erasing it then waits for any
    // read still running, since a future from std::async blocks when destroyed.
    auto result = std::move(it->second.result);
    requests_.erase(it);
    return result;
}

void ResourceLoader::Step() {
    if (kHasThreads) {
        // A wait of zero seconds only asks whether a worker has finished; those still busy stay in
        // the list.
        std::erase_if(workers_, [](const std::future<void>& w) {
            return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }
    for (auto it = requests_.begin(); it != requests_.end();) {
        Request& r = it->second;
        if (r.prefetch) {
            // Only a started prefetch is kept as a request.
            if (Started(r.ahead)) {
                // Blocks until the read ends, so a prefetch is settled by the first Step after it.
                ReadJson read = r.ahead.get();
                // A failed prefetch is dropped without a log line; a real load of the path reads
                // the file again and reports the fault.
                if (read.Good()) KeepAhead(r.path, r.kind, std::move(read));
            }
            it = requests_.erase(it);
            continue;
        }
        if (!r.done) {
            r.result =
                Started(r.ahead) ? KeepAhead(r.path, r.kind, r.ahead.get()) : Load(r.path, r.kind);
            r.done = true;
            // Has a new picture or sound made by a worker before its first use. A null result
            // matches neither kind and does nothing.
            MakeAhead(r.result);
        }
        ++it;
    }
}

// Covers drawing and rendering only; document reads belong to their requests and definition reads
// to their own futures.
void ResourceLoader::WaitForWorkers() {
    if (!kHasThreads) return;
    for (std::future<void>& worker : workers_) worker.wait();
    workers_.clear();
}

void ResourceLoader::VisitDrawnPictures(
    const Function<bool(const std::shared_ptr<const Image>&)>& visit) const {
    for (const auto& [key, asset] : cache_) {
        // The cast below relies on this test: under these two kinds the cache holds only what
        // LoadImage made.
        if (key.first != AssetKind::Sprite && key.first != AssetKind::Texture) continue;
        const auto* image = static_cast<const ImageAsset*>(asset.get());
        // Drawn is asked first because SharedPixels would draw an unmade picture on the spot. A
        // false from visit ends the walk.
        if (image->Drawn() && !visit(image->SharedPixels())) return;
    }
}

void ResourceLoader::DrawAhead(const ImageAsset& picture) {
    if (picture.Drawn()) return;
    // A worker needs shared ownership, which a reference cannot give, so the cache's own pointer
    // is looked up. A picture that is no longer the kept one is ignored.
    const std::shared_ptr<const Asset> kept = Cached(picture.Path(), picture.Kind());
    if (kept.get() == &picture) MakeAhead(kept);
}

void ResourceLoader::MakeAhead(const std::shared_ptr<const Asset>& asset) {
    if (!Workers()) return;
    if (auto image = std::dynamic_pointer_cast<const ImageAsset>(asset)) {
        // Keeps a picture from being given to a second worker while the first has yet to finish.
        const bool given = std::find(drawingAhead_.begin(), drawingAhead_.end(), image.get()) !=
                           drawingAhead_.end();
        if (picturesAhead_ && !image->Drawn() && !given) {
            drawingAhead_.push_back(image.get());
            // The worker's shared pointer keeps the picture alive even if it is unloaded
            // meanwhile. LazyShared draws once, so a use during the drawing waits for this result.
            workers_.push_back(std::async(std::launch::async, [image] { image->Pixels(); }));
        }
    } else if (auto clip = std::dynamic_pointer_cast<const AudioClipAsset>(asset)) {
        if (!clip->Rendered()) {
            // Sounds have no list of those given out: a second worker for the same clip would only
            // wait for the first one's rendering.
            workers_.push_back(std::async(std::launch::async, [clip] { clip->Clip(); }));
        }
    }
}

}  // namespace host
