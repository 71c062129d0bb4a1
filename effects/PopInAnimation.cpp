// The combo word's and the record's entrance: shaken pop, hold, shrink (PopInAnimation.h).
#include "effects/PopInAnimation.h"

#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "host/scene/Node.h"

void PlayPopInAnimation(host::Node& node) {
    host::TweenEngine* tweens = &node.GetScene().GetHost().Tweens();
    tweens->ShakeRotation(node, 0.4f, 90, 10, 90);
    host::Node* target = &node;  // the tween dies with the node, so its callback never outlives it
    // Growing takes 0.4 s, the hold 0.8 s and the shrink 0.4 s, so 1.6 s in all.
    tweens->Animate(node, host::NodeProperty::Scale, {1, 1}, 0.4f)
        .WithEase(host::EaseKind::OutBack)
        .WhenDone([target, tweens] {
            tweens->Animate(*target, host::NodeProperty::Scale, {0, 0}, 0.4f)
                .WithEase(host::EaseKind::InBack)
                .WithDelay(0.8f);
        });
}
