// Drawing an image widget's sprite or plain rectangle, and its native size (ImageWidget.h).
#include "host/widgets/ImageWidget.h"

#include <algorithm>

#include "host/assets/ResourceLoader.h"
#include "host/core/Log.h"
#include "host/scene/HostServices.h"
#include "host/scene/WidgetSupport.h"

namespace host {

// Loads a sprite by name and afterwards adds one sprite item to the draw list per draw call,
// coloured from the widget's colour, its tint and the alpha handed down with its place. A sprite
// that is already set wins over the name, so nothing is loaded for it. A failed load is logged and
// leaves the sprite null; the widget still draws, and its description marks the name as missing.
void ImageWidget::OnCreated() {
    if (spriteName_.empty() || sprite_) return;
    auto asset = GetServices().Resources().Load("Image/" + spriteName_, AssetKind::Sprite);
    sprite_ = std::dynamic_pointer_cast<const ImageAsset>(asset);
    if (!sprite_) {
        GetServices().GetLog().Error(
            "ImageWidget on " + GetNode().Path() + ": no sprite \"" + spriteName_ + "\"", "UI");
    }
}

std::unique_ptr<Component> ImageWidget::CloneSettings() const {
    auto copy = std::make_unique<ImageWidget>();
    copy->raycastTarget = raycastTarget;
    copy->filled = filled;
    copy->fillAmount = fillAmount;
    // The asset is shared: a copy that has it skips the load in OnCreated, while a copy taken
    // before loading still carries the name to load by.
    copy->sprite_ = sprite_;
    copy->spriteName_ = spriteName_;
    copy->color_ = color_;
    copy->tint_ = tint_;
    return copy;
}

void ImageWidget::SetNativeSize() {
    if (sprite_) GetNode().SetSizeDelta(sprite_->NativeSize());
}

void ImageWidget::AppendDrawItems(DrawList& list, const DrawPlace& at) const {
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Sprite;
    item.transform = at.node.world;
    item.rect = at.node.rect;
    item.color = MultiplyColors(color_, tint_);
    item.color.a *= at.alpha;
    item.sprite = sprite_.get();
    // Clamped for drawing alone: 1.3 draws as 1, while Describe does not clamp it.
    item.fillAmount = filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
}

void ImageWidget::Describe(Json& out) const {
    if (sprite_) {
        out.Set("sprite", sprite_->Name());
    } else if (!spriteName_.empty()) {
        out.Set("sprite", spriteName_ + " (missing)");
    }
    out.Set("color", ColorHex(color_));
    if (filled) out.Set("fillAmount", RoundedJson(fillAmount));
    if (!raycastTarget) out.Set("raycastTarget", false);
}

}  // namespace host
