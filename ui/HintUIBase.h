// HintUIBase: the hint stack's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"

// Looks up the hint screen's nodes by path in OnInitialize and keeps them as non-owning pointers,
// null before that, for the derived class. HintUI copies Gobj_HintItem and puts the copies under
// Gobj_Content.
class HintUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        constexpr const char* screen = "HintUI";
        Tran_UIRoot = uiRoot;
        Gobj_Content = BindNode(uiRoot, screen, "BG/Content");
        Gobj_HintItem = BindNode(uiRoot, screen, "BG/Content/HintItem");
        // This and the text below belong to the template item itself, not to the copies made from
        // it.
        Img_BG = BindComponent<host::ImageWidget>(uiRoot, screen, "BG/Content/HintItem/BG");
        Txt_info = BindComponent<host::TextWidget>(uiRoot, screen, "BG/Content/HintItem/info");
    }

  protected:
    host::Node* Tran_UIRoot = nullptr;
    host::Node* Gobj_Content = nullptr;
    host::Node* Gobj_HintItem = nullptr;
    host::ImageWidget* Img_BG = nullptr;
    host::TextWidget* Txt_info = nullptr;
};
