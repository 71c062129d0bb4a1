// NewColorUI: the notice of a ring colour new to the game.
#pragma once

#include "ui/NewColorUIBase.h"

// The notice of a ring colour new to the game: it pops in with the colour's big ring and
// shrinks away at a tap on its button or anywhere on its background.
class NewColorUI : public NewColorUIBase {
  public:
    static constexpr const char* NAME = "NewColorUI";

    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void SetRingColor(int color);
    void OpenAnimation();
    void BtnEvnt_BG() { DoCloseAnimation(); }
    void BtnEvnt_Confirm() { DoCloseAnimation(); }
    // The notice's own closing: it shrinks, then asks the screen manager to close it. (The
    // manager's closing step, with its callback, stays the base one: it runs at the end.)
    using NewColorUIBase::DoCloseAnimation;
    void DoCloseAnimation();

  private:
    bool isCloseing = false;
};
