// ResourceManager: loads the game's assets by folder and name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/MonoSingleton.h"
#include "host/assets/Asset.h"
#include "host/core/Callback.h"

// Loads assets by folder and name through the host's loader, which keeps them by path. A missing
// asset writes "<path> asset == null pls check the path" and gives none; nothing is kept then,
// so a later call tries again.
class ResourceManager : public MonoSingleton<ResourceManager> {
  public:
    using AssetPtr = std::shared_ptr<const host::Asset>;

    AssetPtr Load(const std::string& path, host::AssetKind kind);

    std::shared_ptr<const host::JsonAsset> LoadUI(const std::string& name);
    std::shared_ptr<const host::ImageAsset> LoadSprite(const std::string& name);
    std::shared_ptr<const host::ImageAsset> LoadTexture(const std::string& name);
    std::shared_ptr<const host::AudioClipAsset> LoadAudioClip(const std::string& name);
    std::shared_ptr<const host::TextAsset> LoadBytes(const std::string& name);
    std::shared_ptr<const host::JsonAsset> LoadEffectObj(const std::string& name);
    std::shared_ptr<const host::FontAsset> LoadFont(const std::string& name);
    std::shared_ptr<const host::JsonAsset> LoadAnimationClip(const std::string& name);

    // Loads in the background; `endcall` gets the asset (or none) on a later frame, or at once
    // when it is cached. A path already loading is not asked for twice.
    void LoadAsync(const std::string& path, host::AssetKind kind,
                   const host::Callback<AssetPtr>& endcall);
    void UnloadAsset(const std::string& path);

  private:
    template <class T>
    std::shared_ptr<const T> Typed(const char* folder, const std::string& name,
                                   host::AssetKind kind);
    void LogMissing(const std::string& path) const;

    std::vector<std::string> _loadings;
};
