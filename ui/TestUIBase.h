// TestUIBase: the test screen's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// Puts the test screen on the bottom canvas and binds its fields by node path below the root. A
// field whose node or component is not in the template stays null, and BindComponent logs it.
class TestUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Bottom; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        Tran_UIRoot = uiRoot;
        Img_BG = BindComponent<host::ImageWidget>(uiRoot, "TestUI", "BG");
        Btn_Click1 = BindComponent<UIButton>(uiRoot, "TestUI", "Click1");
        Btn_Click2 = BindComponent<UIButton>(uiRoot, "TestUI", "Click2");
        Txt_Title = BindComponent<host::TextWidget>(uiRoot, "TestUI", "Title");
    }

  protected:
    // These point into the tree under the root and own nothing; UIManager destroys that tree right
    // after OnDestory.
    host::Node* Tran_UIRoot = nullptr;
    host::ImageWidget* Img_BG = nullptr;
    UIButton* Btn_Click1 = nullptr;
    UIButton* Btn_Click2 = nullptr;
    host::TextWidget* Txt_Title = nullptr;
};
