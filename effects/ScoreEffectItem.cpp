// The "+N" score: shown, scaled, risen and flown to the score (ScoreEffectItem.h).
#include "effects/ScoreEffectItem.h"

#include <string>

#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "host/scene/Node.h"

void ScoreEffectItem::InitCom() {
    if (ScoreText) return;
    if (host::Node* text = GetNode().FindChild("ScoreEffectItem")) {
        ScoreText = text->GetComponent<host::TextWidget>();
    }
}

void ScoreEffectItem::SetScore(int score) {
    InitCom();
    if (ScoreText) {
        std::string text = "+";  // appended, not concatenated: GCC 12 warns falsely on "+" + s
        text += std::to_string(score);
        ScoreText->SetText(text);
    }
    // The pop plays even when no text widget was found.
    PlayScale();
}

void ScoreEffectItem::PlayScale() {
    GetHost()
        .Tweens()
        .Animate(GetNode(), host::NodeProperty::Scale, {2, 2}, 0.1f)
        .WithEase(host::EaseKind::OutBack);
}

void ScoreEffectItem::PlayScaleToOne() {
    GetHost()
        .Tweens()
        .Animate(GetNode(), host::NodeProperty::Scale, {1, 1}, 0.1f)
        .WithEase(host::EaseKind::OutBack);
}

void ScoreEffectItem::PlayScaleMove(float time) {
    GetHost().Tweens().Animate(GetNode(), host::NodeProperty::AnchoredPosition, host::Axis::Y, 100,
                               time);
}

void ScoreEffectItem::moveAni(host::Vec2 endPos, const host::Callback<>& callBack) {
    constexpr float kFlight = 0.1f;
    PlayScaleToOne();
    host::TweenEngine* tweens = &GetHost().Tweens();
    // Gone within the first half of the flight, before it reaches the score box: it never lies
    // over the digits it adds to, which swell with the new score as it lands.
    InitCom();
    if (ScoreText) {
        tweens->AnimateAlpha(*ScoreText, 0, kFlight * 0.5f).WithEase(host::EaseKind::Linear);
    }
    host::Node* node = &GetNode();  // the tweens die with it, and their callbacks with them
    tweens->Animate(*node, host::NodeProperty::WorldPosition, endPos, kFlight)
        .WithEase(host::EaseKind::Linear)
        .WhenDone([node, callBack, tweens] {
            tweens->Animate(*node, host::NodeProperty::Scale, {0, 0}, 0.1f)
                .WithEase(host::EaseKind::OutBack)
                .WhenDone([callBack] { callBack(); });
        });
}
