// CellHighlight: the cell lit under a held piece, where the drop lands it.
#pragma once

#include "host/core/Vec2.h"

class ChessesItem;
class DragBlock;

namespace host {
class Node;
}

// The cell lit under a held piece. It follows the piece wherever the piece has just been moved
// (a drag step, its rise to the finger), and the drop takes the lit cell: what the player sees
// lit is where the piece lands, and with nothing lit it goes back.
class CellHighlight {
  public:
    // Lights the cell under the piece as it is now, with "Impact_Ring" for a cell newly entered.
    void Follow(const DragBlock& piece);
    // Lights the cell at `position`; true when it is another cell than the one lit before.
    bool GetHintItem(host::Vec2 position);
    // Puts the light out; answers the cell that was lit, or none.
    ChessesItem* Release();

  private:
    static void ChangeChessesItemColor(host::Node* node, bool state);

    host::Node* _currentHintObj = nullptr;
};
