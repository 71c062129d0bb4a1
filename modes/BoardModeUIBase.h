// BoardModeUIBase: the nodes and widgets every board screen binds from its template.
#pragma once

#include "host/motion/AnimationPlayer.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// The node bindings every board screen has: the top bar, the board, the tray, the pop-up
// parents, the screen's edges and its decorations. A mode's own binding class adds the rest.
class BoardModeUIBase : public UIBase {
  public:
    // Keeps both pointers as given and copies no text, so the strings must live at least as long
    // as the object. String literals do.
    BoardModeUIBase(const char* screen, const char* blockPath)
        : _screen(screen), _blockPath(blockPath) {}

    // The root is stored before the first lookup because Node and Component both read Tran_UIRoot.
    // Until this has run, each bound pointer is still null, so a subclass that binds more nodes
    // has to call this version first.
    void OnInitialize(host::Node* uiRoot) override {
        UIBase::OnInitialize(uiRoot);
        Tran_UIRoot = uiRoot;
        // The player is looked up on the root itself, not on a child, and a null root simply
        // leaves it null.
        UIAnimation = uiRoot ? uiRoot->GetComponent<host::AnimationPlayer>() : nullptr;
        Gobj_TopObj = Node("TopObj");
        Btn_BackBtn = Component<UIButton>("TopObj/BackBtn");
        Btn_RollBackBtn = Component<UIButton>("TopObj/RollBackBtn");
        Txt_RollBackBtn_RollBackCount =
            Component<host::TextWidget>("TopObj/RollBackBtn/RollBackCount");
        Gobj_Video = Node("TopObj/RollBackBtn/VideoImg");
        Txt_MaxScoreText = Component<host::TextWidget>("TopObj/MaxScoreText");
        Txt_ComboText = Component<host::TextWidget>("TopObj/ComboText");
        Txt_ScoreText = Component<host::TextWidget>("TopObj/ScoreText");
        Btn_RefreshGameBtn = Component<UIButton>("TopObj/RefreshGameBtn");
        Gobj_Layout = Node("Layout");
        // The one path that comes from the constructor: the board node sits elsewhere in different
        // templates, while the other paths are fixed.
        Gobj_BlockObj = Node(_blockPath);
        Gobj_ComboObj = Node("ComboObj");
        Gobj_Left = Node("Left");
        Gobj_Top = Node("Top");
        Gobj_Right = Node("Right");
        Gobj_bottom = Node("bottom");
        Gobj_NewHighObj = Node("NewHighObj");
        BG1 = Component<host::ImageWidget>("BG1");
        Gobj_TopGlow = Node("TopGlow");
        Gobj_BottomGlow = Node("BottomGlow");
        Gobj_LeftDecorate = Node("LeftDecorate");
        Gobj_RightDecorate = Node("RightDecorate");
    }

  protected:
    // Paths are relative to the root, with a slash between levels, as in "TopObj/BackBtn". The
    // screen's name goes along with each lookup.
    host::Node* Node(const char* path) const { return BindNode(Tran_UIRoot, _screen, path); }
    template <class T>
    T* Component(const char* path) const {
        return BindComponent<T>(Tran_UIRoot, _screen, path);
    }

    // Plain pointers into the node tree: this class deletes none of them. Code that uses a widget
    // tests it for null first, as RefreshCombo does with Txt_ComboText.
    host::Node* Tran_UIRoot = nullptr;
    host::AnimationPlayer* UIAnimation = nullptr;
    host::Node* Gobj_TopObj = nullptr;
    UIButton* Btn_BackBtn = nullptr;
    UIButton* Btn_RollBackBtn = nullptr;
    host::TextWidget* Txt_RollBackBtn_RollBackCount = nullptr;
    host::Node* Gobj_Video = nullptr;
    host::TextWidget* Txt_MaxScoreText = nullptr;
    host::TextWidget* Txt_ComboText = nullptr;
    host::TextWidget* Txt_ScoreText = nullptr;
    UIButton* Btn_RefreshGameBtn = nullptr;
    host::Node* Gobj_Layout = nullptr;
    host::Node* Gobj_BlockObj = nullptr;
    host::Node* Gobj_ComboObj = nullptr;
    host::Node* Gobj_Left = nullptr;
    host::Node* Gobj_Top = nullptr;
    host::Node* Gobj_Right = nullptr;
    host::Node* Gobj_bottom = nullptr;
    host::Node* Gobj_NewHighObj = nullptr;
    host::ImageWidget* BG1 = nullptr;
    host::Node* Gobj_TopGlow = nullptr;
    host::Node* Gobj_BottomGlow = nullptr;
    host::Node* Gobj_LeftDecorate = nullptr;
    host::Node* Gobj_RightDecorate = nullptr;

  private:
    const char* _screen;
    const char* _blockPath;
};
