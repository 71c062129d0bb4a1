// GameClassicModeUIBase: the Classic screen's nine cell nodes and its first cell's ring images.
#pragma once

#include <array>

#include "modes/BoardModeUI.h"

// The Classic screen's own bindings: its nine cell nodes and the ring images of the first one.
// The controller builds the board from the cells it finds under "Layout", not from these.
class GameClassicModeUIBase : public BoardModeUI {
  public:
    using BoardModeUI::BoardModeUI;

    void OnInitialize(host::Node* uiRoot) override {
        Tran_UIRoot = uiRoot;
        static constexpr std::array<const char*, 9> kCells = {
            "Layout/ChessesObj0", "Layout/ChessesObj1", "Layout/ChessesObj2",
            "Layout/ChessesObj3", "Layout/ChessesObj4", "Layout/ChessesObj5",
            "Layout/ChessesObj6", "Layout/ChessesObj7", "Layout/ChessesObj8"};
        for (std::size_t i = 0; i < kCells.size(); ++i) Gobj_ChessesObj[i] = Node(kCells[i]);
        Img_Index1 = Component<host::ImageWidget>("Layout/ChessesObj0/Index1");
        Img_Index2 = Component<host::ImageWidget>("Layout/ChessesObj0/Index2");
        Img_Index3 = Component<host::ImageWidget>("Layout/ChessesObj0/Index3");
        BoardModeUI::OnInitialize(uiRoot);
    }

  protected:
    std::array<host::Node*, 9> Gobj_ChessesObj{};
    host::ImageWidget* Img_Index1 = nullptr;
    host::ImageWidget* Img_Index2 = nullptr;
    host::ImageWidget* Img_Index3 = nullptr;
};
