// MessageBoxUIBase: the revive offer's nodes and widgets, bound from its template.
#pragma once

#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// Finds the revive offer's nodes and widgets by their template paths and keeps them for
// MessageBoxUI, which scales the groups, writes the scores and listens to the buttons.
// MessageBoxUI calls this OnInitialize first in its own, since the pointers are null until then.
class MessageBoxUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        constexpr const char* screen = "MessageBoxUI";
        Tran_UIRoot = uiRoot;
        Btn_BG = BindComponent<UIButton>(uiRoot, screen, "BG");
        // The groups are bound as nodes because they are scaled as a whole; the widgets inside
        // them are bound separately by type.
        Gobj_Root = BindNode(uiRoot, screen, "Root");
        Gobj_PlayAds = BindNode(uiRoot, screen, "Root/PlayAds");
        Btn_PlayAdsBtn = BindComponent<UIButton>(uiRoot, screen, "Root/PlayAds/PlayAdsBtn");
        // Its fill shows the time left, from 1 at the start down to 0.
        Img_CountDown = BindComponent<host::ImageWidget>(uiRoot, screen, "Root/PlayAds/CountDown");
        Gobj_HighScoreObj = BindNode(uiRoot, screen, "Root/HighScoreObj");
        Txt_HighScoreNum =
            BindComponent<host::TextWidget>(uiRoot, screen, "Root/HighScoreObj/HighScoreNum");
        Gobj_HintObj = BindNode(uiRoot, screen, "Root/HintObj");
        Gobj_CurrentScoreObj = BindNode(uiRoot, screen, "Root/CurrentScoreObj");
        // The parent for the record effect; it lies outside the score groups, so their scaling
        // does not touch it.
        Gobk_EffectObj = BindNode(uiRoot, screen, "Root/EffectObj");
        Txt_CurrentScoreNum =
            BindComponent<host::TextWidget>(uiRoot, screen, "Root/CurrentScoreObj/CurrentScoreNum");
    }

  protected:
    host::Node* Tran_UIRoot = nullptr;
    UIButton* Btn_BG = nullptr;
    host::Node* Gobj_Root = nullptr;
    host::Node* Gobj_PlayAds = nullptr;
    UIButton* Btn_PlayAdsBtn = nullptr;
    host::ImageWidget* Img_CountDown = nullptr;
    host::Node* Gobj_HighScoreObj = nullptr;
    host::TextWidget* Txt_HighScoreNum = nullptr;
    host::Node* Gobj_HintObj = nullptr;
    host::Node* Gobj_CurrentScoreObj = nullptr;
    host::Node* Gobk_EffectObj = nullptr;
    host::TextWidget* Txt_CurrentScoreNum = nullptr;
};
