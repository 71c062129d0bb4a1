// What every board screen does alike, the board modes' rules loop and the time trial's: the tray's
// and the buttons' binding, the end-of-game rule and the top bar's texts.
#pragma once

#include <string>
#include <vector>

#include "board/CommonFunction.h"
#include "board/DragBlock.h"
#include "host/core/Callback.h"
#include "host/scene/Node.h"
#include "host/widgets/TextWidget.h"
#include "ui/UIButton.h"

namespace BoardCommon {

// Each tray piece under `tray` is made ready, free, and tells `screen` of its press, drag and
// release; the pieces are added to `pieces` in the tray's order.
template <class Screen>
void BindTray(host::Node* tray, Screen* screen, std::vector<DragBlock*>& pieces) {
    if (!tray) return;
    for (DragBlock* block : tray->GetComponentsInChildren<DragBlock>(true)) {
        block->InitCom();
        pieces.push_back(block);
        block->SetUsed(false);
        block->EventOnPointerDown =
            host::Callback<DragBlock*>::Bind(screen, &Screen::EventOnPointerDown);
        block->EventOnDrag = host::Callback<DragBlock*>::Bind(screen, &Screen::EventOnDrag);
        block->EventOnPointerUp =
            host::Callback<DragBlock*>::Bind(screen, &Screen::EventOnPointerUp);
    }
}

// A click on `button`, where the template has one, runs `handler` on `screen`.
template <class Screen>
void BindClick(UIButton* button, Screen* screen, void (Screen::*handler)()) {
    if (button) button->AddClickListener(host::Callback<>::Bind(screen, handler));
}

// The game is over: no piece left in the tray fits on any cell.
bool NoPieceFits(const std::vector<DragBlock*>& pieces, const CommonFunction::CellMap& cells);
// Every piece of the tray has been placed: a new tray is due.
bool TraySpent(const std::vector<DragBlock*>& pieces);

// The combo as the top bar writes it: "X2", "X3" ...
std::string ComboText(int combo);
// The score into the top bar's text, where the template has one.
void ShowScore(host::TextWidget* text, int score);
// The short buzz of a move that removes rings.
void VibrateForElimination();

}  // namespace BoardCommon
