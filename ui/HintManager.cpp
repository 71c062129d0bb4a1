// Opening the hint stack and the confirmation box, and the new-game confirmation.
#include "ui/HintManager.h"

#include "frame/MessageCenter.h"
#include "frame/MessageID.h"
#include "ui/HintMessageBoxUI.h"
#include "ui/UIManager.h"

// Opens the hint stack or the confirmation box when it is not showing yet, then sends the content
// as a message. The order matters: the screen has to be open before the message goes out, or there
// may be no one to take it. The reset record outlives a showing, so its callback stays stored
// until it is replaced or forgotten.
void HintManager::ShowHint(const std::string& info) {
    auto& ui = UIManager::Instance();
    if (!ui.IsTheUIShowing("HintUI")) ui.ShowGameUI("HintUI", {});
    MessageCenter::Instance().NotifyObserver(MessageID::UI_GAME_SHOW_HINT, {info});
}

void HintManager::ShowMessageBox(const MessageInfo& info) {
    auto& ui = UIManager::Instance();
    if (!ui.IsTheUIShowing("HintMessageBoxUI")) ui.ShowGameUI("HintMessageBoxUI", {});
    MessageCenter::Instance().NotifyObserver(MessageID::UI_GAME_SHOW_MESSAGEBOX, {info});
}

void HintManager::ShowMessageBox(MessageBoxType type, uint32_t title, uint32_t info,
                                 const host::Callback<>& sureAction,
                                 const host::Callback<>& cancelAction, uint32_t sureTxt,
                                 uint32_t cancelTxt) {
    ShowMessageBox(MessageInfo{title, info, sureTxt, cancelTxt, type, sureAction, cancelAction});
}

void HintManager::ResetTheGame(const host::Callback<>& callBack) {
    ResetGameInfo.SureAction = callBack;
    ShowMessageBox(ResetGameInfo);
}

void HintManager::ForgetAction(const host::Callback<>& action) {
    // Both slots are compared, as the same callback may sit in either.
    for (host::Callback<>* held : {&ResetGameInfo.SureAction, &ResetGameInfo.CancelAction}) {
        if (*held == action) *held = {};
    }
    auto* box = UIManager::Instance().FindScreenAs<HintMessageBoxUI>(HintMessageBoxUI::NAME);
    // Without a box there is only the record to clear.
    if (box) box->DropAction(action);
}
