// GDPRUI: the consent screen shown once over the menu.
#pragma once

#include <string>

#include "ui/GDPRUIBase.h"

// The consent screen, shown once over the menu: the privacy text in the device language, which
// scrolls, and an accept and a decline button. Either answer goes to the ad layer and the screen
// is destroyed.
class GDPRUI : public GDPRUIBase {
  public:
    static constexpr const char* NAME = "GDPRUI";

    GDPRUI();

    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void OnChangeLanguage(EAppLanguage language) override;

    void RefreshContent();
    void RefreshUI();
    void BtnEvnt_AcceptBtn();
    void BtnEvnt_CancelBtn();

    std::string chinese;
    std::string english;
};
