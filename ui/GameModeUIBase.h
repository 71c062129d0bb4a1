// GameModeUIBase: the mode-selection panel's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "host/widgets/ToggleWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// Finds the widgets of the mode panel by path under its root node and keeps plain pointers to them
// for the derived panel, which adds the listeners and fills in the texts. GameModeUI calls this
// initializer first and only then binds its buttons, because until then the pointers are null. It
// also tests a pointer before using it, so code added there should do the same. Nothing here
// deletes what the pointers refer to.
class GameModeUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        // Kept because GameModeUI::RefreshUI starts from this node to reach the localized texts,
        // and does nothing while it is null.
        Tran_UIRoot = uiRoot;
        Img_BG = BindComponent<host::ImageWidget>(uiRoot, kScreen, "BG");
        Img_Title = BindComponent<host::ImageWidget>(uiRoot, kScreen, "Title");
        Btn_CloseUI = BindComponent<UIButton>(uiRoot, kScreen, "CloseUI");
        Btn_ClassicBtn = BindComponent<UIButton>(uiRoot, kScreen, "ClassicBtn");
        Txt_ClassicBtn_ClassicBtnTxt =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "ClassicBtn/ClassicBtnTxt");
        Txt_ClassicBtn_ClassicBtnInfo =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "ClassicBtn/ClassicBtnInfo");
        Btn_DoubleBtn = BindComponent<UIButton>(uiRoot, kScreen, "DoubleBtn");
        Txt_DoubleBtn_DoubleBtnTxt =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "DoubleBtn/DoubleBtnTxt");
        Txt_DoubleBtn_DoubleBtnInfo =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "DoubleBtn/DoubleBtnInfo");
        Btn_OneRingBtn = BindComponent<UIButton>(uiRoot, kScreen, "OneRingBtn");
        Txt_OneRingBtn_OneRingBtnTxt =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "OneRingBtn/OneRingBtnTxt");
        Txt_OneRingBtn_OneRingBtnInfo =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "OneRingBtn/OneRingBtnInfo");
        // The spelling of the path is part of the lookup, so a rename here has to go with the same
        // rename in the template.
        Txt_ClassicSocreTxt =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "ClassicModeSocre/ClassicSocreTxt");
        Txt_DoubleModeSocreTxt =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "DoubleModeSocre/DoubleModeSocreTxt");
        Txt_OneRingTxt =
            BindComponent<host::TextWidget>(uiRoot, kScreen, "OneRingModeSocre/OneRingTxt");
        // GameModeUI sets this from the stored colour mode, where 0 is off and any other value is
        // on.
        Tog_Colorblind =
            BindComponent<host::ToggleWidget>(uiRoot, kScreen, "ToggleGroup/Colorblind");
        Txt_Info = BindComponent<host::TextWidget>(uiRoot, kScreen, "Info");
    }

  protected:
    // A constant separate from GameModeUI::NAME, though the text is the same; changing one leaves
    // the other as it was.
    static constexpr const char* kScreen = "GameModeUI";

    host::Node* Tran_UIRoot = nullptr;
    host::ImageWidget* Img_BG = nullptr;
    host::ImageWidget* Img_Title = nullptr;
    UIButton* Btn_CloseUI = nullptr;
    UIButton* Btn_ClassicBtn = nullptr;
    host::TextWidget* Txt_ClassicBtn_ClassicBtnTxt = nullptr;
    host::TextWidget* Txt_ClassicBtn_ClassicBtnInfo = nullptr;
    UIButton* Btn_DoubleBtn = nullptr;
    host::TextWidget* Txt_DoubleBtn_DoubleBtnTxt = nullptr;
    host::TextWidget* Txt_DoubleBtn_DoubleBtnInfo = nullptr;
    UIButton* Btn_OneRingBtn = nullptr;
    host::TextWidget* Txt_OneRingBtn_OneRingBtnTxt = nullptr;
    host::TextWidget* Txt_OneRingBtn_OneRingBtnInfo = nullptr;
    host::TextWidget* Txt_ClassicSocreTxt = nullptr;
    host::TextWidget* Txt_DoubleModeSocreTxt = nullptr;
    host::TextWidget* Txt_OneRingTxt = nullptr;
    host::ToggleWidget* Tog_Colorblind = nullptr;
    host::TextWidget* Txt_Info = nullptr;
};
