// GameOverUIBase: the result screen's nodes and widgets, bound from its template.
#pragma once

#include "host/motion/AnimationPlayer.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// The result screen's bindings.
class GameOverUIBase : public UIBase {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }

    // Has to run before GameOverUI::Buttons() is used to attach listeners, since that list copies
    // the button pointers as they are at that moment.
    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        Tran_UIRoot = uiRoot;
        // The same node is bound again below as a button: this pointer switches it on and off, the
        // other takes its clicks.
        Gobj_MskObj = BindNode(uiRoot, kScreen, "MskObj");
        Gobj_HideObj = BindNode(uiRoot, kScreen, "HideObj");
        // Bound as a node because the record sequence shrinks and hides it; the score's number is
        // a separate widget under Image and stays visible.
        Gobj_ScoreTxt = BindNode(uiRoot, kScreen, "HideObj/MideleObj/ScoreTxt");
        Txt_MaxScoreTxt = BindComponent<host::TextWidget>(
            uiRoot, kScreen, "HideObj/ScoreImgShadow/ScoreImg/MaxScoreTxt");
        Img_HintScoreTxt =
            BindComponent<host::ImageWidget>(uiRoot, kScreen, "HideObj/MideleObj/HintScoreTxt");
        Txt_CurrentScoreTxt = BindComponent<host::TextWidget>(
            uiRoot, kScreen, "HideObj/MideleObj/Image/CurrentScoreTxt");
        Btn_HideBtn = BindComponent<UIButton>(uiRoot, kScreen, "HideObj/HideBtn");
        Btn_RestBtn = BindComponent<UIButton>(uiRoot, kScreen, "HideObj/RestBtn");
        Btn_CloseBtn = BindComponent<UIButton>(uiRoot, kScreen, "HideObj/CloseBtn");
        Btn_MskObj = BindComponent<UIButton>(uiRoot, kScreen, "MskObj");
        Gobj_Effect = BindNode(uiRoot, kScreen, "HideObj/Effect");
        // The player is looked up on the root itself, not on a child. When it is null, GameOverUI
        // skips the opening clip and its wait ends at once.
        UIAnimation = uiRoot ? uiRoot->GetComponent<host::AnimationPlayer>() : nullptr;
    }

  protected:
    static constexpr const char* kScreen = "GameOverUI";

    host::Node* Tran_UIRoot = nullptr;
    host::Node* Gobj_MskObj = nullptr;
    host::Node* Gobj_HideObj = nullptr;
    host::Node* Gobj_ScoreTxt = nullptr;
    host::TextWidget* Txt_MaxScoreTxt = nullptr;
    host::ImageWidget* Img_HintScoreTxt = nullptr;
    host::TextWidget* Txt_CurrentScoreTxt = nullptr;
    UIButton* Btn_HideBtn = nullptr;
    UIButton* Btn_RestBtn = nullptr;
    UIButton* Btn_CloseBtn = nullptr;
    UIButton* Btn_MskObj = nullptr;
    host::Node* Gobj_Effect = nullptr;
    host::AnimationPlayer* UIAnimation = nullptr;
};
