// UICommonAnimation: a screen base that fades its root in and out.
#pragma once

#include "host/scene/GroupOpacity.h"
#include "ui/UIBase.h"

// A ready screen base that fades its whole root in on show and out on close (0.5 s each).
class UICommonAnimation : public UIBase {
  public:
    void OnInitialize(host::Node* uiRoot) override;
    void DoShowAnimation() override;
    void DoCloseAnimation(const host::Callback<>& callback) override;

  protected:
    host::GroupOpacity* uiCanvas = nullptr;
};
