// The "How to play" screen: paging, closing, language and the step pictures (HowToPlayUI.h).
#include "ui/HowToPlayUI.h"

#include <algorithm>
#include <string>

#include "host/motion/Tween.h"
#include "host/runtime/Host.h"
#include "ui/HowToPlayDemos.h"
#include "ui/LocalizationLanguage.h"
#include "ui/UIManager.h"

namespace {
void KillTweensBelow(host::TweenEngine& tweens, const host::Node& node) {
    tweens.KillAllOf(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) KillTweensBelow(tweens, *node.ChildAt(i));
}
}  // namespace

void HowToPlayUI::OnInitialize(host::Node* uiRoot) {
    HowToPlayUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void HowToPlayUI::BindingBtnEvent() {
    if (Btn_CloseBtn) {
        Btn_CloseBtn->SetBtnSound("Close_UI", true);
        Btn_CloseBtn->AddClickListener(
            host::Callback<>::Bind(this, &HowToPlayUI::BtnEvnt_CloseBtn));
    }
    if (Btn_PrevBtn) {
        Btn_PrevBtn->AddClickListener(host::Callback<>::Bind(this, &HowToPlayUI::BtnEvnt_PrevBtn));
    }
    if (Btn_NextBtn) {
        Btn_NextBtn->AddClickListener(host::Callback<>::Bind(this, &HowToPlayUI::BtnEvnt_NextBtn));
    }
}

int HowToPlayUI::StepCount() const {
    return Gobj_Steps ? static_cast<int>(Gobj_Steps->ChildCount()) : 0;
}

void HowToPlayUI::OnShow(const host::Payload&) {
    ShowStep(0);
}

void HowToPlayUI::OnClose() {
    StopDemo();
}

void HowToPlayUI::BtnEvnt_CloseBtn() {
    UIManager::Instance().CloseGameUI(NAME, {});
}

void HowToPlayUI::ShowStep(int index) {
    const int count = StepCount();
    if (count == 0) return;
    StopDemo();
    _step = std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i) Gobj_Steps->ChildAt(i)->SetActive(i == _step);
    if (Btn_PrevBtn) Btn_PrevBtn->interactable = _step > 0;
    if (Btn_NextBtn) Btn_NextBtn->interactable = _step < count - 1;
    if (Txt_PageTxt) {
        Txt_PageTxt->SetText(std::to_string(_step + 1) + " / " + std::to_string(count));
    }
    // On the step's own node, so that hiding the step (or the screen) stops the picture.
    host::Node& step = *Gobj_Steps->ChildAt(_step);
    _demo = host::Host::Current().Sequences().Start(step, HowToPlayDemos::Play(_step, step));
}

void HowToPlayUI::StopDemo() {
    host::Host& host = host::Host::Current();
    host.Sequences().Stop(_demo);
    _demo = {};
    // Tweens outlive a hidden node; those of a stopped picture would move it on from under the
    // first state its next start sets.
    if (Gobj_Steps) KillTweensBelow(host.Tweens(), *Gobj_Steps);
}

void HowToPlayUI::ChangeLanguage(EAppLanguage language) {
    HowToPlayUIBase::ChangeLanguage(language);
    RefreshUI();
}

void HowToPlayUI::RefreshUI() {
    if (!Tran_UIRoot) return;
    for (LocalizationLanguage* text :
         Tran_UIRoot->GetComponentsInChildren<LocalizationLanguage>(true)) {
        text->ChangeLanguage();
    }
}
