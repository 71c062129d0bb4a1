// GDPRUIBase: the consent screen's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// GDPRUI builds on this: its OnInitialize calls the one here first, because the buttons it adds
// listeners to are bound here.
class GDPRUIBase : public UIBase {
  public:
    // The canvases are drawn back to front, so the consent screen lies over screens on the other
    // two.
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        constexpr const char* screen = "GDPRUI";
        Tran_UIRoot = uiRoot;
        // Paths are relative to the screen's root and must match the template's node names;
        // renaming a node there means changing it here.
        Gobj_Root = BindNode(uiRoot, screen, "Root");
        Txt_Title = BindComponent<host::TextWidget>(uiRoot, screen, "Root/Image/Title");
        Txt_Content =
            BindComponent<host::TextWidget>(uiRoot, screen, "Root/Scroll View/Viewport/Content");
        Btn_AcceptBtn = BindComponent<UIButton>(uiRoot, screen, "Root/AcceptBtn");
        Txt_AcceptBtn_AcceptTxt =
            BindComponent<host::TextWidget>(uiRoot, screen, "Root/AcceptBtn/AcceptTxt");
        Btn_CancelBtn = BindComponent<UIButton>(uiRoot, screen, "Root/CancelBtn");
        Txt_CancelBtn_CancelTxt =
            BindComponent<host::TextWidget>(uiRoot, screen, "Root/CancelBtn/CancelTxt");
    }

  protected:
    // Null until OnInitialize has run. GDPRUI checks the text and the buttons before using them.
    host::Node* Tran_UIRoot = nullptr;
    host::Node* Gobj_Root = nullptr;
    host::TextWidget* Txt_Title = nullptr;
    host::TextWidget* Txt_Content = nullptr;
    UIButton* Btn_AcceptBtn = nullptr;
    host::TextWidget* Txt_AcceptBtn_AcceptTxt = nullptr;
    UIButton* Btn_CancelBtn = nullptr;
    host::TextWidget* Txt_CancelBtn_CancelTxt = nullptr;
};
