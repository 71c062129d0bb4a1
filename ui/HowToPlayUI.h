// HowToPlayUI: the "How to play" screen, opened by the menu's help button.
#pragma once

#include "host/motion/Sequence.h"
#include "ui/HowToPlayUIBase.h"

// The rules in a few illustrated steps, paged with the arrows. The step on show plays its move
// over and over with the board's own cells and rings; it stops when the page is turned or the
// screen closes, and starts again from its first picture.
class HowToPlayUI : public HowToPlayUIBase {
  public:
    static constexpr const char* NAME = "HowToPlayUI";

    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void OnClose() override;
    void ChangeLanguage(EAppLanguage language) override;

    void BtnEvnt_CloseBtn();
    void BtnEvnt_PrevBtn() { ShowStep(_step - 1); }
    void BtnEvnt_NextBtn() { ShowStep(_step + 1); }

    int CurrentStep() const { return _step; }
    int StepCount() const;

  private:
    void BindingBtnEvent();
    // Shows step `index` (clamped to the steps there are) and starts its picture.
    void ShowStep(int index);
    // Stops the picture on show and every tween in it.
    void StopDemo();
    void RefreshUI();

    int _step = 0;
    host::SequenceHandle _demo;
};
