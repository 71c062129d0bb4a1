// The new ring colour notice: its ring, pop-in and shrink away (NewColorUI.h).
#include "ui/NewColorUI.h"

#include <string>

#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "ui/UIManager.h"

namespace {
// Pops in the notice and then its ring, and shrinks the notice away at a tap. OnShow zeroes the
// scales, sets the ring's sprite from the payload and starts the opening; both buttons lead to
// DoCloseAnimation, which has the screen manager close the notice once it has shrunk. isCloseing
// makes later taps do nothing until the next OnShow clears it.
host::TweenEngine& Tweens() {
    return host::Host::Current().Tweens();
}
}  // namespace

void NewColorUI::OnInitialize(host::Node* uiRoot) {
    NewColorUIBase::OnInitialize(uiRoot);
    if (Btn_BG) Btn_BG->AddClickListener(host::Callback<>::Bind(this, &NewColorUI::BtnEvnt_BG));
    if (Btn_Confirm) {
        Btn_Confirm->AddClickListener(host::Callback<>::Bind(this, &NewColorUI::BtnEvnt_Confirm));
    }
}

void NewColorUI::OnShow(const host::Payload& paras) {
    if (Gobj_Root) Gobj_Root->SetScale({0, 0});
    const int* color = host::PayloadAt<int>(paras, 0);
    // A payload without a colour falls back to index 0.
    SetRingColor(color ? *color : 0);
    isCloseing = false;
    if (Img_CountDown) Img_CountDown->GetNode().SetScale({0, 0});
    OpenAnimation();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerSound("newColor", 0.8f);
}

void NewColorUI::SetRingColor(int color) {
    if (!Img_CountDown) return;
    // Colour 7, for example, loads "color_7_2".
    Img_CountDown->SetSprite(
        ResourceManager::Instance()->LoadSprite("color_" + std::to_string(color) + "_2"));
}

void NewColorUI::OpenAnimation() {
    if (!Gobj_Root) return;
    // Copied so that the completion captures the widget alone; the ring starts only when the
    // root's 0.3 s are over.
    host::ImageWidget* ring = Img_CountDown;
    Tweens()
        .Animate(*Gobj_Root, host::NodeProperty::Scale, {1, 1}, 0.3f)
        .WithEase(host::EaseKind::OutBack)
        .WhenDone([ring] {
            if (!ring) return;
            Tweens()
                .Animate(ring->GetNode(), host::NodeProperty::Scale, {1, 1}, 0.4f)
                .WithEase(host::EaseKind::OutBack);
        });
}

void NewColorUI::DoCloseAnimation() {
    if (isCloseing) return;
    isCloseing = true;
    // With no root to shrink, no completion would come, so the notice closes at once.
    if (!Gobj_Root) {
        UIManager::Instance().CloseGameUI(NAME, {});
        return;
    }
    Tweens()
        .Animate(*Gobj_Root, host::NodeProperty::Scale, {0, 0}, 0.3f)
        .WithEase(host::EaseKind::InBack)
        .WhenDone([] { UIManager::Instance().CloseGameUI(NAME, {}); });
}
