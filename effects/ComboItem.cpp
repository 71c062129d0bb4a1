// The combo word: reset to hidden, its sprite per level, and its pop-in (ComboItem.h).
#include "effects/ComboItem.h"

#include "effects/PopInAnimation.h"
#include "frame/GlobalConst.h"
#include "frame/ResourceManager.h"
#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "host/scene/Node.h"

namespace {
const char* WordOf(uint8_t level) {
    switch (level) {
        case 2:
            return GlobalConst::COMBO_PERFECT;
        case 1:
            return GlobalConst::COMBO_GREAT;
        default:
            return GlobalConst::COMBO_GOOD;
    }
}
}  // namespace

void ComboItem::BindImage() {
    if (host::Node* image = GetNode().FindChild("ComboImage")) {
        Img_ComboImage = image->GetComponent<host::ImageWidget>();
    }
}

void ComboItem::InitComboItem() {
    // Running tweens must end first, or they would overwrite the rotation and scale set next.
    GetHost().Tweens().KillByTarget(&GetNode());
    GetNode().SetRotation(0);  // a shake stopped halfway would leave the next pop-in tilted
    GetNode().SetScale({0, 0});
    BindImage();
}

void ComboItem::SetScore(std::string /*info*/, uint8_t level) {
    // Covers a SetScore that comes without InitComboItem.
    if (!Img_ComboImage) BindImage();
    ResourceManager* resources = ResourceManager::Instance();
    if (Img_ComboImage && resources) {
        Img_ComboImage->SetSprite(resources->LoadSprite(WordOf(level)));
        Img_ComboImage->SetNativeSize();
    }
    PlayPopInAnimation(GetNode());
}
