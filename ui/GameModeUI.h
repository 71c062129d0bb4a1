// GameModeUI: the mode-selection panel.
#pragma once

#include "board/GameMode.h"
#include "ui/GameModeUIBase.h"

// The mode-selection panel: the three board modes with their best scores, and the colour-blind
// switch. It appears and goes at once, without an animation of its own.
class GameModeUI : public GameModeUIBase {
  public:
    static constexpr const char* NAME = "GameModeUI";

    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void ChangeLanguage(EAppLanguage language) override;

    void SetUIInfo();
    // Stores the palette; a change is announced to whoever draws rings.
    void ColorblindChange(bool state);
    void BtnEvnt_CloseUI();
    void BtnEvnt_ClassicBtn() { PickMode(::GameMode::Classic); }
    void BtnEvnt_DoubleBtn() { PickMode(::GameMode::Double); }
    void BtnEvnt_OneRingBtn() { PickMode(::GameMode::OneRing); }
    void RefreshUI();

  private:
    void BindingBtnEvent();
    // The panel goes first, so whoever hears of the new mode finds it closed.
    void PickMode(::GameMode mode);
};
