// GameTimeModeUIBase: the time trial screen's top bar and countdown, nine cells and tray.
#pragma once

#include <array>

#include "host/widgets/TextWidget.h"
#include "persistence/ModeFacts.h"
#include "ui/UIBase.h"
#include "ui/UIBinding.h"
#include "ui/UIButton.h"

// The time trial screen's bindings: the top bar with its countdown, the nine cells, the tray.
class GameTimeModeUIBase : public UIBase {
  public:
    // Passed with each path to the binding helpers, and reused by GameTimeModeUI as its NAME,
    // under which the screen is closed.
    static constexpr const char* SCREEN = ModeFacts::BoardOf(::GameMode::Time).screen;

    void OnInitialize(host::Node* uiRoot) override {
        // Must be set before the lookups below, since Node and Component search from it.
        Tran_UIRoot = uiRoot;
        Gobj_MoveObj = Node("MoveObj");
        Gobj_TopObj = Node("TopObj");
        Btn_BackBtn = Component<UIButton>("TopObj/BackBtn");
        Btn_RollBackBtn = Component<UIButton>("TopObj/RollBackBtn");
        Txt_MaxScoreText = Component<host::TextWidget>("TopObj/MaxScoreText");
        Txt_ComboText = Component<host::TextWidget>("TopObj/ComboText");
        Txt_ScoreText = Component<host::TextWidget>("TopObj/ScoreText");
        Txt_CountDownText = Component<host::TextWidget>("TopObj/CountDownText");
        static constexpr std::array<const char*, 9> kCells = {
            "Layout/ChessesObj0", "Layout/ChessesObj1", "Layout/ChessesObj2",
            "Layout/ChessesObj3", "Layout/ChessesObj4", "Layout/ChessesObj5",
            "Layout/ChessesObj6", "Layout/ChessesObj7", "Layout/ChessesObj8"};
        // Slot i holds the node named ChessesObj followed by i, so the order of the names fixes
        // the order of the array.
        for (std::size_t i = 0; i < kCells.size(); ++i) Gobj_ChessesObj[i] = Node(kCells[i]);
        Gobj_BlockObj = Node("BlockObj");
        // GameTimeModeUI collects its playing cells from this node, not from the array above.
        Gobj_Layout = Node("Layout");
    }

  protected:
    host::Node* Node(const char* path) const { return BindNode(Tran_UIRoot, SCREEN, path); }
    // T can't be deduced from the path, so each call names the component type it wants.
    template <class T>
    T* Component(const char* path) const {
        return BindComponent<T>(Tran_UIRoot, SCREEN, path);
    }

    // This and the bindings below are null until OnInitialize runs. GameTimeModeUI tests the
    // layout, combo and countdown pointers before using them.
    host::Node* Tran_UIRoot = nullptr;
    host::Node* Gobj_MoveObj = nullptr;
    host::Node* Gobj_TopObj = nullptr;
    UIButton* Btn_BackBtn = nullptr;
    UIButton* Btn_RollBackBtn = nullptr;
    host::TextWidget* Txt_MaxScoreText = nullptr;
    host::TextWidget* Txt_ComboText = nullptr;
    host::TextWidget* Txt_ScoreText = nullptr;
    host::TextWidget* Txt_CountDownText = nullptr;
    // The empty braces start all nine pointers at null.
    std::array<host::Node*, 9> Gobj_ChessesObj{};
    host::Node* Gobj_BlockObj = nullptr;
    host::Node* Gobj_Layout = nullptr;
};
