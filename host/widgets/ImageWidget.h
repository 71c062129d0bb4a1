// ImageWidget: draws its node's rectangle with a sprite or a plain colour.
#pragma once

#include <memory>
#include <string>

#include "host/assets/Asset.h"
#include "host/scene/AlphaTarget.h"
#include "host/scene/Component.h"
#include "host/scene/Drawable.h"
#include "host/widgets/EventSystem.h"

namespace host {

// Draws its node's rectangle with a sprite, or as a plain coloured rectangle without one.
class ImageWidget : public Component, public Drawable, public AlphaTarget, public TouchSurface {
  public:
    bool raycastTarget = true;
    // Radial fill: with `filled`, only `fillAmount` (0..1) of the sprite is drawn.
    bool filled = false;
    float fillAmount = 1;

    const ImageAsset* Sprite() const { return sprite_.get(); }
    void SetSprite(std::shared_ptr<const ImageAsset> sprite) { sprite_ = std::move(sprite); }
    // For templates: the sprite "Image/NAME" is loaded when the widget is created.
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    // Sizes the node to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();

    Color GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    // A multiplier over the colour, for a button's pressed and disabled looks.
    Color Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    float Alpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }
    bool ReceivesTouches() const override { return raycastTarget; }
    void AppendDrawItems(DrawList& list, const DrawPlace& at) const override;
    void Describe(Json& out) const override;

  protected:
    void OnCreated() override;
    std::unique_ptr<Component> CloneSettings() const override;

  private:
    std::shared_ptr<const ImageAsset> sprite_;
    std::string spriteName_;
    Color color_;
    Color tint_;
};

}  // namespace host
