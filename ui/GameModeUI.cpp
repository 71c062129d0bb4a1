// The mode-selection panel: best scores, picking a mode, the colour-blind switch, language.
#include "ui/GameModeUI.h"

#include <string>

#include "frame/GameState.h"
#include "frame/Main.h"
#include "frame/MessageCenter.h"
#include "frame/MessageID.h"
#include "persistence/PlayerData.h"
#include "ui/LocalizationLanguage.h"
#include "ui/UIManager.h"

void GameModeUI::OnInitialize(host::Node* uiRoot) {
    // The base fills the button pointers that BindingBtnEvent tests, so it has to run first; in
    // the other order no listener would be attached.
    GameModeUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void GameModeUI::BindingBtnEvent() {
    if (Btn_CloseUI) {
        Btn_CloseUI->SetBtnSound("Close_UI", true);
        Btn_CloseUI->AddClickListener(host::Callback<>::Bind(this, &GameModeUI::BtnEvnt_CloseUI));
    }
    if (Btn_ClassicBtn) {
        Btn_ClassicBtn->AddClickListener(
            host::Callback<>::Bind(this, &GameModeUI::BtnEvnt_ClassicBtn));
    }
    if (Btn_DoubleBtn) {
        Btn_DoubleBtn->AddClickListener(
            host::Callback<>::Bind(this, &GameModeUI::BtnEvnt_DoubleBtn));
    }
    if (Btn_OneRingBtn) {
        Btn_OneRingBtn->AddClickListener(
            host::Callback<>::Bind(this, &GameModeUI::BtnEvnt_OneRingBtn));
    }
    if (Tog_Colorblind) {
        Tog_Colorblind->AddValueChangedListener(
            host::Callback<bool>::Bind(this, &GameModeUI::ColorblindChange));
    }
}

void GameModeUI::OnShow(const host::Payload&) {
    SetUIInfo();
}

void GameModeUI::SetUIInfo() {
    const PlayerData* data = PlayerData::Instance();
    if (!data) return;
    if (Txt_ClassicSocreTxt)
        Txt_ClassicSocreTxt->SetText(std::to_string(data->GetClassicMaxScore()));
    if (Txt_DoubleModeSocreTxt) {
        Txt_DoubleModeSocreTxt->SetText(std::to_string(data->GetDoubleMaxScore()));
    }
    if (Txt_OneRingTxt) Txt_OneRingTxt->SetText(std::to_string(data->GetOneMaxScore()));
    // May raise the toggle's event, which writes the same value back.
    if (Tog_Colorblind) Tog_Colorblind->SetIsOn(data->GetColorMode() != 0);
}

void GameModeUI::ColorblindChange(bool state) {
    PlayerData* data = PlayerData::Instance();
    if (!data) return;
    const int mode = state ? 1 : 0;
    // Setting the toggle from SetUIInfo can land here with the value already stored, for example
    // true with a stored 1. Returning then avoids a notification when nothing has changed.
    if (data->GetColorMode() == mode) return;
    // Stored before the message goes out, so a receiver that asks PlayerData gets the new value.
    data->SetColorMode(mode);
    MessageCenter::Instance().SendNotification(MessageID::UI_GAME_CHANGE_COLORMODE, {mode});
}

void GameModeUI::BtnEvnt_CloseUI() {
    UIManager::Instance().CloseGameUI(NAME, {});
}

void GameModeUI::PickMode(::GameMode mode) {
    BtnEvnt_CloseUI();
    PlayerData* data = PlayerData::Instance();
    if (!data) return;
    data->SetGameMode(mode);
    // Over a running game the board on show must be the selected mode's, or its moves would go
    // to the picked mode's values and its save be skipped: the picked mode's game takes the
    // screen, as the menu's Start would bring it.
    Main* main = Main::Instance();
    if (!main) return;
    StateMachine& states = main->GetStateMachine();
    const auto* game = dynamic_cast<GameState*>(states.CurrentState());
    // Outside a running game the cast gives null and the choice is just stored. With Classic on
    // the board, picking Classic does nothing more, while picking Double finds the two modes
    // different and enters GameState anew.
    if (game && game->CurrentGameMode() != data->GetGameMode()) {
        main->ChangeState(GameState::StateName());
    }
}

void GameModeUI::ChangeLanguage(EAppLanguage language) {
    GameModeUIBase::ChangeLanguage(language);
    RefreshUI();
}

void GameModeUI::RefreshUI() {
    // Before OnInitialize there is no tree to walk, and a language change refreshes nothing.
    if (!Tran_UIRoot) return;
    for (LocalizationLanguage* text :
         Tran_UIRoot->GetComponentsInChildren<LocalizationLanguage>(true)) {
        text->ChangeLanguage();
    }
}
