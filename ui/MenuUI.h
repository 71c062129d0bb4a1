// MenuUI: the main menu.
#pragma once

#include "board/GameMode.h"
#include "host/motion/Sequence.h"
#include "ui/MenuUIBase.h"

// The main menu: the selected mode's best score, the paged mode selector, Start, the reset of
// a running game, the sound switch and the store link.
class MenuUI : public MenuUIBase {
  public:
    static constexpr const char* NAME = "MenuUI";

    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void OnDestory() override;
    void DoShowAnimation() override;
    void DoCloseAnimation(const host::Callback<>& callback) override;
    void OnChangeLanguage(EAppLanguage language) override;
    std::optional<std::vector<uint32_t>> NotificationRegister() override;
    void NotificationHandle(uint32_t msgID, const host::Payload& content) override;

    void BtnEvnt_StartGameBtn();
    void BtnEvnt_RestBtn();
    void BtnEvnt_SoundBtn();
    void BtnEvnt_StarBtn();
    void BtnEvent_IncBtn();
    void BtnEvent_DecBtn();
    // Opens the "How to play" screen.
    void BtnEvnt_HelpBtn();
    // Opens the mode-selection panel: the best scores, the modes and the colour-blind switch.
    void BtnEvnt_GameModesBtn();

    void Initialize();
    void SetGameMode(::GameMode mode);
    void SetSoundBtnState();
    void SetUIImagByLanguage();
    void SetCurrentPage();
    void OnPageChanged(int index);
    void SetPageInfo();
    void SetIncAndDecBtnState();
    // Told by the player data when the selected mode changes.
    void OnGameModeChanged(::GameMode mode);

  private:
    void BindingBtnEvent();
    // The reset, once the player has confirmed it.
    void ResetConfirmed();
    // Only a running game can be reset.
    void SetRestBtnState();
    // Whether the pages include one for `mode`.
    bool HasPage(::GameMode mode) const;
    // A mode the menu has no page for (an unknown value in the store) is never what Start
    // opens: the mode of the page on show is selected instead.
    void SelectThePageOnShow();
    // The ring pictures on the mode pages, drawn in the palette in use.
    void RefreshRingPictures();
    host::Sequence WaitCloseAnimation(host::Callback<> callback);

    host::SequenceHandle _closeWait;
};
