// The record: reset to hidden, sized to its image, and popped in (HighScoreItem.h).
#include "effects/HighScoreItem.h"

#include "effects/PopInAnimation.h"
#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "host/scene/Node.h"

void HighScoreItem::BindImage() {
    if (host::Node* image = GetNode().FindChild("HighScoreImage")) {
        Img_ComboImage = image->GetComponent<host::ImageWidget>();
    }
}

void HighScoreItem::InitItem() {
    // Tweens go first, since one still running could overwrite the rotation and scale set below.
    GetHost().Tweens().KillByTarget(&GetNode());
    GetNode().SetRotation(0);  // a shake stopped halfway would leave the next pop-in tilted
    GetNode().SetScale({0, 0});
    BindImage();
}

void HighScoreItem::DoAnimationIn() {
    if (!Img_ComboImage) BindImage();
    if (Img_ComboImage) Img_ComboImage->SetNativeSize();
    PlayPopInAnimation(GetNode());
}
