// HintManager: opens the hint stack and the confirmation box.
#pragma once

#include <string>

#include "frame/MessageInfo.h"
#include "frame/Singleton.h"

// Opens the hint stack and the confirmation box and hands them their content through the
// message center.
class HintManager : public Singleton<HintManager> {
  public:
    void Initialize() {}
    // Adds a short text to the hint stack, opening it first if need be.
    void ShowHint(const std::string& info);
    void ShowMessageBox(const MessageInfo& info);
    // The same, from the record's parts (string ids for the texts).
    void ShowMessageBox(MessageBoxType type, uint32_t title, uint32_t info,
                        const host::Callback<>& sureAction, const host::Callback<>& cancelAction,
                        uint32_t sureTxt, uint32_t cancelTxt);
    // Asks the player to confirm a new game; `callBack` runs only on confirmation.
    void ResetTheGame(const host::Callback<>& callBack);
    // Called by an object that is going: neither the reset record nor an open box runs
    // `action` any more.
    void ForgetAction(const host::Callback<>& action);

    MessageInfo ResetGameInfo{28, 29, 19, 20, MessageBoxType::YesAndNo, {}, {}};
};
