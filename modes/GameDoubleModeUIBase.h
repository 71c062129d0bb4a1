// GameDoubleModeUIBase: the Double screen's thirteen cell nodes.
#pragma once

#include <array>

#include "modes/BoardModeUI.h"

// The Double screen's own bindings: its thirteen cell nodes, the diamond on the 5 x 5 grid. The
// controller builds the board from the cells it finds under "Layout", not from these.
class GameDoubleModeUIBase : public BoardModeUI {
  public:
    using BoardModeUI::BoardModeUI;

    void OnInitialize(host::Node* uiRoot) override {
        Tran_UIRoot = uiRoot;
        static constexpr std::array<const char*, 13> kCells = {
            "Layout/ChessesObj1",  "Layout/ChessesObj2",  "Layout/ChessesObj3",
            "Layout/ChessesObj4",  "Layout/ChessesObj5",  "Layout/ChessesObj6",
            "Layout/ChessesObj7",  "Layout/ChessesObj8",  "Layout/ChessesObj9",
            "Layout/ChessesObj10", "Layout/ChessesObj11", "Layout/ChessesObj12",
            "Layout/ChessesObj13"};
        for (std::size_t i = 0; i < kCells.size(); ++i) Gobj_ChessesObj[i] = Node(kCells[i]);
        BoardModeUI::OnInitialize(uiRoot);
    }

  protected:
    // Gobj_ChessesObj1 to Gobj_ChessesObj13.
    std::array<host::Node*, 13> Gobj_ChessesObj{};
};
