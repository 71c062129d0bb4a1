// The asset kinds the loader makes: images, sound clips, texts, fonts and JSON documents.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/assets/AudioClip.h"
#include "host/assets/Image.h"
#include "host/assets/LazyShared.h"
#include "host/core/Vec2.h"
#include "host/data/Json.h"
#include "host/data/TemplateShape.h"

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

// A sprite or a texture: a picture; its native size is its pixel size in canvas units. A
// generated picture is drawn on its first use (or ahead of it in the background), once.
class ImageAsset : public Asset {
  public:
    ImageAsset(AssetKind kind, std::string path, std::shared_ptr<const Image> image)
        : Asset(kind, std::move(path)),
          size_{static_cast<float>(image->width), static_cast<float>(image->height)},
          image_(std::move(image)) {}
    ImageAsset(AssetKind kind, std::string path, Vec2 size, LazyShared<Image>::Maker draw)
        : Asset(kind, std::move(path)), size_(size), image_(std::move(draw)) {}
    const Image& Pixels() const { return *image_.Get(); }
    std::shared_ptr<const Image> SharedPixels() const { return image_.Get(); }
    Vec2 NativeSize() const { return size_; }
    bool Drawn() const { return image_.Ready(); }

  private:
    Vec2 size_;
    LazyShared<Image> image_;
};

// A sound; a synthesised one is rendered on its first use (or ahead of it in the background),
// once. Its length is known before.
class AudioClipAsset : public Asset {
  public:
    AudioClipAsset(std::string path, std::shared_ptr<const AudioClip> clip)
        : Asset(AssetKind::AudioClip, std::move(path)),
          length_(clip->Length()),
          clip_(std::move(clip)) {}
    AudioClipAsset(std::string path, float length, LazyShared<AudioClip>::Maker render)
        : Asset(AssetKind::AudioClip, std::move(path)), length_(length), clip_(std::move(render)) {}
    const AudioClip& Clip() const { return *clip_.Get(); }
    std::shared_ptr<const AudioClip> SharedClip() const { return clip_.Get(); }
    float Length() const { return length_; }
    bool Rendered() const { return clip_.Ready(); }

  private:
    float length_;
    LazyShared<AudioClip> clip_;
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

// Templates and animation clips: JSON documents read as they are. A template's is checked and
// laid out for copying as it is read (its shape), so that no copy does it again.
class JsonAsset : public Asset {
  public:
    JsonAsset(AssetKind kind, std::string path, Json doc)
        : Asset(kind, std::move(path)),
          shape_(kind == AssetKind::Template ? std::make_shared<const TemplateShape>(std::move(doc))
                                             : nullptr),
          doc_(shape_ ? Json() : std::move(doc)) {}
    // A template whose shape was made already (by the worker that read it).
    JsonAsset(std::string path, std::shared_ptr<const TemplateShape> shape)
        : Asset(AssetKind::Template, std::move(path)), shape_(std::move(shape)) {}
    const Json& Document() const { return shape_ ? shape_->Document() : doc_; }
    // A template's shape; none for a clip.
    const TemplateShape* Shape() const { return shape_.get(); }

  private:
    std::shared_ptr<const TemplateShape> shape_;
    Json doc_;
};

}  // namespace host
