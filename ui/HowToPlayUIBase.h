// HowToPlayUIBase: the "How to play" screen's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

class HowToPlayUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        Tran_UIRoot = uiRoot;
        Btn_CloseBtn = BindComponent<UIButton>(uiRoot, kScreen, "CloseBtn");
        Btn_PrevBtn = BindComponent<UIButton>(uiRoot, kScreen, "PrevBtn");
        Btn_NextBtn = BindComponent<UIButton>(uiRoot, kScreen, "NextBtn");
        Txt_PageTxt = BindComponent<host::TextWidget>(uiRoot, kScreen, "PageTxt");
        Gobj_Steps = BindNode(uiRoot, kScreen, "Steps");
    }

  protected:
    static constexpr const char* kScreen = "HowToPlayUI";

    host::Node* Tran_UIRoot = nullptr;
    UIButton* Btn_CloseBtn = nullptr;
    UIButton* Btn_PrevBtn = nullptr;
    UIButton* Btn_NextBtn = nullptr;
    host::TextWidget* Txt_PageTxt = nullptr;
    // One child per step ("Step1" ...), each a picture and its text.
    host::Node* Gobj_Steps = nullptr;
};
