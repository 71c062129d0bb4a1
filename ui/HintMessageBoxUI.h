// HintMessageBoxUI: the confirmation box.
#pragma once

#include "frame/MessageInfo.h"
#include "ui/HintMessageBoxUIBase.h"

// The confirmation box: a title, a text and one button (Yes) or two (Sure, Cancel), all from the
// string tables, as a MessageInfo describes them. Every button runs its action, then closes the
// box. The dim background swallows the taps meant for what lies behind.
class HintMessageBoxUI : public HintMessageBoxUIBase {
  public:
    static constexpr const char* NAME = "HintMessageBoxUI";

    void OnInitialize(host::Node* uiRoot) override;
    std::optional<std::vector<uint32_t>> NotificationRegister() override;
    void NotificationHandle(uint32_t msgID, const host::Payload& content) override;

    void SetMessageBoxInfo(const MessageInfo& info);
    void BtnEvnt_Sure();
    void BtnEvnt_Cancel();
    void BtnEvnt_Yes();
    // An action whose object is going: the buttons no longer run it.
    void DropAction(const host::Callback<>& action);

  private:
    host::Callback<> SureAction;
    host::Callback<> CancelAction;
    host::Callback<> YesAction;
};
