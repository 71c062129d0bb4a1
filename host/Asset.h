#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/AudioClip.h"
#include "host/Image.h"
#include "host/Json.h"
#include "host/Vec2.h"

namespace host {

enum class AssetKind { Template, Sprite, Texture, AudioClip, TextAsset, Font, AnimationClip };

const char* AssetKindName(AssetKind kind);

// Something the resource loader made from the assets folder, known by its path
// ("Image/SoundOpen"). Assets are shared and never change after loading.
class Asset {
  public:
    Asset(AssetKind kind, std::string path) : kind_(kind), path_(std::move(path)) {}
    virtual ~Asset() = default;
    AssetKind Kind() const { return kind_; }
    const std::string& Path() const { return path_; }
    // The last part of the path: the asset's own name.
    std::string Name() const;

  private:
    AssetKind kind_;
    std::string path_;
};

// A sprite or a texture: a picture; its native size is its pixel size in canvas units.
class ImageAsset : public Asset {
  public:
    ImageAsset(AssetKind kind, std::string path, std::shared_ptr<const Image> image)
        : Asset(kind, std::move(path)), image_(std::move(image)) {}
    const Image& Pixels() const { return *image_; }
    std::shared_ptr<const Image> SharedPixels() const { return image_; }
    Vec2 NativeSize() const {
        return {static_cast<float>(image_->width), static_cast<float>(image_->height)};
    }

  private:
    std::shared_ptr<const Image> image_;
};

class AudioClipAsset : public Asset {
  public:
    AudioClipAsset(std::string path, std::shared_ptr<const AudioClip> clip)
        : Asset(AssetKind::AudioClip, std::move(path)), clip_(std::move(clip)) {}
    const AudioClip& Clip() const { return *clip_; }
    std::shared_ptr<const AudioClip> SharedClip() const { return clip_; }
    float Length() const { return clip_->Length(); }

  private:
    std::shared_ptr<const AudioClip> clip_;
};

class TextAsset : public Asset {
  public:
    TextAsset(std::string path, std::string text)
        : Asset(AssetKind::TextAsset, std::move(path)), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// A font from the font map: the game's font name and the installed file that serves it.
class FontAsset : public Asset {
  public:
    FontAsset(std::string path, std::string family, std::filesystem::path file)
        : Asset(AssetKind::Font, std::move(path)),
          family_(std::move(family)),
          file_(std::move(file)) {}
    const std::string& Family() const { return family_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    std::string family_;
    std::filesystem::path file_;
};

// Templates and animation clips: JSON documents read as they are.
class JsonAsset : public Asset {
  public:
    JsonAsset(AssetKind kind, std::string path, Json doc)
        : Asset(kind, std::move(path)), doc_(std::move(doc)) {}
    const Json& Document() const { return doc_; }

  private:
    Json doc_;
};

}  // namespace host
