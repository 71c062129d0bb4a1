// The consent screen: its text in the device language, and the accept and decline buttons.
#include "ui/GDPRUI.h"

#include "ads/GameADManager.h"
#include "frame/ProductSettings.h"
#include "host/widgets/ScrollView.h"
#include "host/widgets/VerticalList.h"
#include "persistence/PlayerData.h"
#include "ui/GDPRTexts.h"
#include "ui/LocalizationLanguage.h"
#include "ui/UIManager.h"

GDPRUI::GDPRUI()
    : chinese(GdprChineseText(kPrivacyContact)), english(GdprEnglishText(kPrivacyContact)) {}

void GDPRUI::OnInitialize(host::Node* uiRoot) {
    GDPRUIBase::OnInitialize(uiRoot);
    if (Btn_AcceptBtn) {
        Btn_AcceptBtn->AddClickListener(host::Callback<>::Bind(this, &GDPRUI::BtnEvnt_AcceptBtn));
    }
    if (Btn_CancelBtn) {
        Btn_CancelBtn->AddClickListener(host::Callback<>::Bind(this, &GDPRUI::BtnEvnt_CancelBtn));
    }
}

void GDPRUI::OnShow(const host::Payload& /*paras*/) {
    RefreshContent();
}

void GDPRUI::RefreshContent() {
    if (!Txt_Content) return;
    Txt_Content->SetText(DeviceLanguage() == EAppLanguage::Chinese ? chinese : english);
    // The content is as tall as its text (its FitToText keeps it so), so the scroll range
    // reaches its last line; it starts at the top.
    host::Node& content = Txt_Content->GetNode();
    if (auto* fit = content.GetComponent<host::FitToText>()) fit->Fit();
    for (host::Node* n = content.Parent(); n && n != Tran_UIRoot; n = n->Parent()) {
        if (auto* scroll = n->GetComponent<host::ScrollView>()) {
            if (scroll->content == &content) scroll->SetNormalizedPosition(0);
        }
    }
}

// The argument is not used, since RefreshContent asks for the device language itself.
void GDPRUI::OnChangeLanguage(EAppLanguage /*language*/) {
    RefreshUI();
}

void GDPRUI::RefreshUI() {
    RefreshContent();
    if (!Tran_UIRoot) return;
    for (auto* text : Tran_UIRoot->GetComponentsInChildren<LocalizationLanguage>(true)) {
        text->ChangeLanguage();
    }
}

void GDPRUI::BtnEvnt_AcceptBtn() {
    if (GameADManager* ads = GameADManager::Instance()) ads->AcceptGdpr();
    // Kept last, because destroying the screen may end this object. It also runs without an ad
    // manager, so the button still closes the screen.
    UIManager::Instance().DestoryGameUI(NAME);
}

void GDPRUI::BtnEvnt_CancelBtn() {
    if (GameADManager* ads = GameADManager::Instance()) ads->RejectGdpr();
    UIManager::Instance().DestoryGameUI(NAME);
}
