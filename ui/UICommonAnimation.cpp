// Fading a screen's whole root in on show and out on close (UICommonAnimation.h).
#include "ui/UICommonAnimation.h"

#include "host/runtime/Host.h"

// Fades through a group opacity added to the root: show tweens its alpha to 1, close to 0 and then
// runs the callback. With no root, uiCanvas stays null and close runs the callback at once.
void UICommonAnimation::OnInitialize(host::Node* uiRoot) {
    UIBase::OnInitialize(uiRoot);
    if (uiRoot) uiCanvas = &uiRoot->AddComponent<host::GroupOpacity>();
}

void UICommonAnimation::DoShowAnimation() {
    if (!uiCanvas) return;
    // Starts from 0, since a screen never closed before may have full alpha.
    uiCanvas->SetAlpha(0);
    host::Host::Current().Tweens().AnimateAlpha(*uiCanvas, 1, 0.5f);
}

void UICommonAnimation::DoCloseAnimation(const host::Callback<>& callback) {
    if (!uiCanvas) {
        callback();
        return;
    }
    host::Host::Current().Tweens().AnimateAlpha(*uiCanvas, 0, 0.5f).WhenDone([callback] {
        callback();
    });
}
