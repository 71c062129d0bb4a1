#pragma once

#include <cstdint>

#include "board/RingsData.h"
#include "host/Callback.h"
#include "host/Component.h"

// One cell of the board: the rings it holds and, with the board's screens, their pictures.
// This part holds the ring model the rules read; pictures, highlights and effects join it with
// the board's screens.
class ChessesItem : public host::Component {
  public:
    // Template fields: the cell's place on the board, 0-based, row 0 at the top.
    int Column = 0;
    int Row = 0;

    host::Callback<ChessesItem*> OnEnter;
    host::Callback<ChessesItem*> OnExit;

    const RingsData& CurrentData() const { return _currentRingsData; }
    const RingsData& DisplayData() const { return _disPlayRingsData; }

    // Each non-zero slot of `data` goes into the same slot here; other slots keep their rings.
    void PutOnDataToItem(const RingsData& data);
    bool CheckIsHaveColor(uint8_t color) const;
    // Removes every ring of `color`; answers how many went (0 to 3).
    int ClearFromColor(uint8_t color);
    void SetDisPlayColor();
    // All rings leave at once (a revive's blast).
    void SelfExplosion();
    bool IsNull() const { return _currentRingsData.IsNull(); }
    // Slot `index` holds a ring; a slot beyond the last counts as used.
    bool GetIndexIsUsed(int index) const;

  private:
    RingsData _currentRingsData{3};
    RingsData _beforeRingsData{3};
    RingsData _disPlayRingsData{3};
};
