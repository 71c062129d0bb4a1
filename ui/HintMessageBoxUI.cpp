// The confirmation box: its texts from the string tables, its buttons and their actions.
#include "ui/HintMessageBoxUI.h"

#include "board/CommonFunction.h"
#include "frame/MessageID.h"
#include "host/runtime/Host.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

namespace {
// A widget that was not bound is skipped, so the other texts are still set.
void SetText(host::TextWidget* widget, uint32_t id, EAppLanguage language) {
    if (widget) widget->SetText(CommonFunction::GetConstString(id, language));
}
// Through a copy: the action may show the box again, which replaces the one it runs from.
void Run(host::Callback<> action) {
    action();
}
void Show(UIButton* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}
}  // namespace

void HintMessageBoxUI::OnInitialize(host::Node* uiRoot) {
    HintMessageBoxUIBase::OnInitialize(uiRoot);
    const std::pair<UIButton*, void (HintMessageBoxUI::*)()> buttons[] = {
        {Btn_Sure, &HintMessageBoxUI::BtnEvnt_Sure},
        {Btn_Cancel, &HintMessageBoxUI::BtnEvnt_Cancel},
        {Btn_Yes, &HintMessageBoxUI::BtnEvnt_Yes},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        button->AddClickListener(host::Callback<>::Bind(this, handler));
        button->SetBtnSound("Close_UI", true);
    }
}

// Subscribes the box to the one message that HintManager::ShowMessageBox sends after opening it.
std::optional<std::vector<uint32_t>> HintMessageBoxUI::NotificationRegister() {
    return std::vector<uint32_t>{MessageID::UI_GAME_SHOW_MESSAGEBOX};
}

void HintMessageBoxUI::NotificationHandle(uint32_t msgID, const host::Payload& content) {
    if (msgID != MessageID::UI_GAME_SHOW_MESSAGEBOX) return;
    // The record has to be the first payload entry; otherwise a warning is logged and the box
    // keeps its earlier texts and actions.
    if (const auto* info = host::PayloadAt<MessageInfo>(content, 0)) {
        SetMessageBoxInfo(*info);
    } else {
        host::Host::Current().GetLog().Warning(
            "HintMessageBoxUI: the message carries no MessageInfo", "Zuq");
    }
}

void HintMessageBoxUI::SetMessageBoxInfo(const MessageInfo& info) {
    switch (info.Type) {
        case MessageBoxType::YesAndNo:
        // A record of type None is shown like a yes-or-no question, with two buttons.
        case MessageBoxType::None:
            Show(Btn_Sure, true);
            Show(Btn_Cancel, true);
            Show(Btn_Yes, false);
            break;
        case MessageBoxType::Yes:
            Show(Btn_Yes, true);
            Show(Btn_Sure, false);
            Show(Btn_Cancel, false);
            break;
        // Any other type leaves the buttons as they were, while the texts and actions below are
        // still replaced.
        default:
            break;
    }
    // The fonts follow the language through the template's SetTextFontSize components.
    const EAppLanguage language = DeviceLanguage();
    // The new-game record {28, 29, 19, 20} puts string 19 on Yes and Sure, 20 on Cancel, 29 in the
    // body and 28 in the title.
    SetText(Txt_Yes_YesTxt, info.SureTxt, language);
    SetText(Txt_Sure_SureTxt, info.SureTxt, language);
    SetText(Txt_Cancel_CancelTxt, info.CancelTxt, language);
    SetText(Txt_Info, info.Info, language);
    SetText(Txt_Title, info.Title, language);
    // Yes and Sure are two looks of the same confirmation, so they share one action and only one
    // of them is shown.
    YesAction = SureAction = info.SureAction;
    CancelAction = info.CancelAction;
}

void HintMessageBoxUI::BtnEvnt_Sure() {
    Run(SureAction);
    UIManager::Instance().CloseGameUI(NAME, {});
}

void HintMessageBoxUI::BtnEvnt_Cancel() {
    Run(CancelAction);
    UIManager::Instance().CloseGameUI(NAME, {});
}

void HintMessageBoxUI::BtnEvnt_Yes() {
    Run(YesAction);
    UIManager::Instance().CloseGameUI(NAME, {});
}

void HintMessageBoxUI::DropAction(const host::Callback<>& action) {
    // SetMessageBoxInfo stores the confirming action twice, so both copies have to be cleared or
    // the remaining button would still call an object that is going.
    for (host::Callback<>* held : {&SureAction, &CancelAction, &YesAction}) {
        if (*held == action) *held = {};
    }
}
