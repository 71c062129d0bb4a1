// Loading assets by folder and name, in the background too, and reporting missing ones.
#include "frame/ResourceManager.h"

#include <algorithm>

#include "frame/GlobalConst.h"
#include "host/motion/Sequence.h"

void ResourceManager::LogMissing(const std::string& path) const {
    GetHost().GetLog().Error(path + " asset == null pls check the path");
}

// Takes the whole path, where the named loaders below put their folder in front; the result may be
// null, after the path has been logged.
ResourceManager::AssetPtr ResourceManager::Load(const std::string& path, host::AssetKind kind) {
    AssetPtr asset = GetHost().Resources().Load(path, kind);
    if (!asset) LogMissing(path);
    return asset;
}

template <class T>
std::shared_ptr<const T> ResourceManager::Typed(const char* folder, const std::string& name,
                                                host::AssetKind kind) {
    // Nothing is put between the two parts, so the folder constant has to bring its own separator.
    const std::string path = folder + name;
    // The cast gives null for a missing asset and also for one of another type, so a kind that
    // does not match T is reported as missing too.
    auto asset = std::dynamic_pointer_cast<const T>(Load(path, kind));
    if (!asset) LogMissing(path);
    return asset;
}

std::shared_ptr<const host::JsonAsset> ResourceManager::LoadUI(const std::string& name) {
    return Typed<host::JsonAsset>(GlobalConst::PATH_UI, name, host::AssetKind::Template);
}
std::shared_ptr<const host::ImageAsset> ResourceManager::LoadSprite(const std::string& name) {
    return Typed<host::ImageAsset>(GlobalConst::PATH_IMAGE, name, host::AssetKind::Sprite);
}
// Shares folder and result type with LoadSprite; only the kind passed to the loader differs.
std::shared_ptr<const host::ImageAsset> ResourceManager::LoadTexture(const std::string& name) {
    return Typed<host::ImageAsset>(GlobalConst::PATH_IMAGE, name, host::AssetKind::Texture);
}
std::shared_ptr<const host::AudioClipAsset> ResourceManager::LoadAudioClip(
    const std::string& name) {
    return Typed<host::AudioClipAsset>(GlobalConst::PATH_SOUND, name, host::AssetKind::AudioClip);
}
std::shared_ptr<const host::TextAsset> ResourceManager::LoadBytes(const std::string& name) {
    return Typed<host::TextAsset>(GlobalConst::PATH_CONFIG, name, host::AssetKind::TextAsset);
}
std::shared_ptr<const host::JsonAsset> ResourceManager::LoadEffectObj(const std::string& name) {
    return Typed<host::JsonAsset>(GlobalConst::PATH_EFFECT, name, host::AssetKind::Template);
}
std::shared_ptr<const host::FontAsset> ResourceManager::LoadFont(const std::string& name) {
    return Typed<host::FontAsset>(GlobalConst::PATH_FONT, name, host::AssetKind::Font);
}
std::shared_ptr<const host::JsonAsset> ResourceManager::LoadAnimationClip(const std::string& name) {
    return Typed<host::JsonAsset>(GlobalConst::PATH_ANIMATOR, name, host::AssetKind::AnimationClip);
}

namespace {
// A coroutine that outlives the call that starts it: path, kind and endcall are taken by value so
// that its own copies last across the wait. The manager and its list are references and must still
// exist when it resumes, which is why it is started on the manager's node.
host::Sequence LoadInBackground(ResourceManager& manager, std::vector<std::string>& loadings,
                                std::string path, host::AssetKind kind,
                                host::Callback<ResourceManager::AssetPtr> endcall) {
    host::ResourceLoader& loader = manager.GetHost().Resources();
    const uint64_t request = loader.BeginLoad(path, kind);
    co_await host::WaitUntil{[&loader, request] { return loader.IsDone(request); }};
    // The path leaves the list before endcall runs, on success and failure alike, so the callback
    // itself may ask for the same path again.
    loadings.erase(std::remove(loadings.begin(), loadings.end(), path), loadings.end());
    ResourceManager::AssetPtr asset = loader.TakeResult(request);
    if (!asset) {
        // A failed load still calls back, with null, so endcall must check what it gets.
        endcall(nullptr);
        manager.GetHost().GetLog().Error(path + " asset == null pls check the path");
        co_return;
    }
    endcall(asset);
}
}  // namespace

void ResourceManager::LoadAsync(const std::string& path, host::AssetKind kind,
                                const host::Callback<AssetPtr>& endcall) {
    // For a cached asset endcall runs before LoadAsync returns, so a caller has to have ready
    // whatever its callback uses.
    if (AssetPtr kept = GetHost().Resources().Cached(path, kind)) {
        endcall(kept);
        return;
    }
    // The match is by path alone, whatever the kind, and the endcall that runs is the one given
    // with the request already under way.
    if (std::find(_loadings.begin(), _loadings.end(), path) != _loadings.end()) return;
    // Listed before the sequence starts, so the entry is there for the coroutine to remove.
    _loadings.push_back(path);
    GetHost().Sequences().Start(GetNode(), LoadInBackground(*this, _loadings, path, kind, endcall));
}

void ResourceManager::UnloadAsset(const std::string& path) {
    GetHost().Resources().Unload(path);
}
