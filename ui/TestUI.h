// TestUI: a screen that walks the life cycle and the message center, logging each step.
#pragma once

#include "ui/TestUIBase.h"

// A screen that walks the whole life cycle and the message center, logging each step. No flow
// of the game shows it.
class TestUI : public TestUIBase {
  public:
    static constexpr const char* NAME = "TestUI";

    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void OnClose() override;
    void OnDestory() override;
    void DoShowAnimation() override;
    void DoCloseAnimation(const host::Callback<>& callback) override;
    std::optional<std::vector<uint32_t>> NotificationRegister() override;
    void NotificationHandle(uint32_t msgID, const host::Payload& content) override;

    void BtnEvnt_Click1();
    void BtnEvnt_Click2();
};
