// NewColorUIBase: the new colour notice's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/ImageWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// Finds the new colour notice's parts by their template paths and keeps them for NewColorUI, which
// calls this OnInitialize before it adds its click listeners.
class NewColorUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        Tran_UIRoot = uiRoot;
        Btn_BG = BindComponent<UIButton>(uiRoot, "NewColorUI", "BG");
        Gobj_Root = BindNode(uiRoot, "NewColorUI", "Root");
        // Shows the new colour's ring: SetRingColor gives it its sprite, and its node is scaled
        // separately from the root.
        Img_CountDown = BindComponent<host::ImageWidget>(uiRoot, "NewColorUI", "Root/CountDown");
        Btn_Confirm = BindComponent<UIButton>(uiRoot, "NewColorUI", "Root/Confirm");
    }

  protected:
    host::Node* Tran_UIRoot = nullptr;
    UIButton* Btn_BG = nullptr;
    host::Node* Gobj_Root = nullptr;
    host::ImageWidget* Img_CountDown = nullptr;
    UIButton* Btn_Confirm = nullptr;
};
