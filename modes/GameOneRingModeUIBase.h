// GameOneRingModeUIBase: the OneRing screen's bottom bar and refresh button, over Classic's.
#pragma once

#include "modes/GameClassicModeUIBase.h"

// The OneRing screen's bindings: the Classic ones with the tray in the bottom bar beside the
// refresh button.
class GameOneRingModeUIBase : public GameClassicModeUIBase {
  public:
    using GameClassicModeUIBase::GameClassicModeUIBase;

    void OnInitialize(host::Node* uiRoot) override {
        Tran_UIRoot = uiRoot;
        Btn_RefreshBtn = Component<UIButton>("BottomObj/RefreshBtn");
        Txt_RefreshBtn_RefreshCount =
            Component<host::TextWidget>("BottomObj/RefreshBtn/RefreshCount");
        Gobj_RefreshVideoImg = Node("BottomObj/RefreshBtn/RefreshVideoImg");
        Gobj_BottomObj = Node("BottomObj");
        GameClassicModeUIBase::OnInitialize(uiRoot);
    }

  protected:
    UIButton* Btn_RefreshBtn = nullptr;
    host::TextWidget* Txt_RefreshBtn_RefreshCount = nullptr;
    host::Node* Gobj_RefreshVideoImg = nullptr;
    host::Node* Gobj_BottomObj = nullptr;
};
