// HintMessageBoxUIBase: the confirmation box's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// Looks up the box's nodes and widgets by path under the root given to OnInitialize and keeps them
// as raw pointers for the derived class. The pointers are null until that call and are not owned
// here. A class that overrides OnInitialize therefore has to call this version before it touches
// one of them.
class HintMessageBoxUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        // Handed to each lookup along with the path. The paths must match the template's node
        // names level by level, so renaming or moving a node there means changing its string here
        // too.
        constexpr const char* screen = "HintMessageBoxUI";
        Tran_UIRoot = uiRoot;
        Btn_BG = BindComponent<UIButton>(uiRoot, screen, "BG");
        Gobj_Root = BindNode(uiRoot, screen, "Root");
        Txt_Info = BindComponent<host::TextWidget>(uiRoot, screen, "Root/Info");
        Txt_Title = BindComponent<host::TextWidget>(uiRoot, screen, "Root/TitleBG/Title");
        Btn_Sure = BindComponent<UIButton>(uiRoot, screen, "Root/Sure");
        Txt_Sure_SureTxt = BindComponent<host::TextWidget>(uiRoot, screen, "Root/Sure/SureTxt");
        Btn_Cancel = BindComponent<UIButton>(uiRoot, screen, "Root/Cancel");
        Txt_Cancel_CancelTxt =
            BindComponent<host::TextWidget>(uiRoot, screen, "Root/Cancel/CancelTxt");
        Btn_Yes = BindComponent<UIButton>(uiRoot, screen, "Root/Yes");
        Txt_Yes_YesTxt = BindComponent<host::TextWidget>(uiRoot, screen, "Root/Yes/YesTxt");
    }

  protected:
    host::Node* Tran_UIRoot = nullptr;
    UIButton* Btn_BG = nullptr;
    host::Node* Gobj_Root = nullptr;
    host::TextWidget* Txt_Info = nullptr;
    host::TextWidget* Txt_Title = nullptr;
    UIButton* Btn_Sure = nullptr;
    host::TextWidget* Txt_Sure_SureTxt = nullptr;
    UIButton* Btn_Cancel = nullptr;
    host::TextWidget* Txt_Cancel_CancelTxt = nullptr;
    UIButton* Btn_Yes = nullptr;
    host::TextWidget* Txt_Yes_YesTxt = nullptr;
};
