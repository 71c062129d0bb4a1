// MenuUIBase: the main menu's nodes and widgets, bound from its template.
#pragma once

#include "host/motion/AnimationPlayer.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"
#include "ui/UIExtensions_PageView.h"

// The main menu's bindings.
class MenuUIBase : public UIBase {
  public:
    // The menu goes on the Bottom canvas, while the revive offer and the new colour notice ask for
    // Top.
    EUICanvas GetUICanvas() override { return EUICanvas::Bottom; }

    // Runs the base's set-up first, then looks up each widget by its path below the root. A node
    // renamed or moved in the template needs its path changed here too.
    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        Tran_UIRoot = uiRoot;
        Txt_MaxScoreTxt = BindComponent<host::TextWidget>(uiRoot, kScreen, "ScoreImg/MaxScoreTxt");
        Btn_StartGameBtn = BindComponent<UIButton>(uiRoot, kScreen, "MiddleObj/StartGameBtn");
        Btn_GameModesBtn = BindComponent<UIButton>(uiRoot, kScreen, "MiddleObj/GameModesBtn");
        Btn_RestBtn = BindComponent<UIButton>(uiRoot, kScreen, "RestBtn");
        Btn_HelpBtn = BindComponent<UIButton>(uiRoot, kScreen, "ControlObj/HelpBtn");
        Btn_StarBtn = BindComponent<UIButton>(uiRoot, kScreen, "ControlObj/StarBtn");
        Btn_SoundBtn = BindComponent<UIButton>(uiRoot, kScreen, "ControlObj/SoundBtn");
        Btn_DecBtn = BindComponent<UIButton>(uiRoot, kScreen, "MiddleObj/GameModeBg/DecBtn");
        Btn_IncBtn = BindComponent<UIButton>(uiRoot, kScreen, "MiddleObj/GameModeBg/IncBtn");
        PGV_PageView =
            BindComponent<UIExtensions_PageView>(uiRoot, kScreen, "MiddleObj/GameModeBg/PageView");
        // The animation player sits on the root itself, not below it, so no path is used; a null
        // root leaves the pointer null.
        UIAnimation = uiRoot ? uiRoot->GetComponent<host::AnimationPlayer>() : nullptr;
    }

  protected:
    // The same text as MenuUI::NAME, handed to the BindComponent calls beside the path.
    static constexpr const char* kScreen = "MenuUI";

    // Plain pointers, null until OnInitialize has filled them; this class does not delete what
    // they point to.
    host::Node* Tran_UIRoot = nullptr;
    host::TextWidget* Txt_MaxScoreTxt = nullptr;
    UIButton* Btn_StartGameBtn = nullptr;
    UIButton* Btn_GameModesBtn = nullptr;
    UIButton* Btn_RestBtn = nullptr;
    UIButton* Btn_HelpBtn = nullptr;
    UIButton* Btn_StarBtn = nullptr;
    UIButton* Btn_SoundBtn = nullptr;
    UIButton* Btn_DecBtn = nullptr;
    UIButton* Btn_IncBtn = nullptr;
    UIExtensions_PageView* PGV_PageView = nullptr;
    host::AnimationPlayer* UIAnimation = nullptr;
};
