// BoardSnapshot: saving and loading the rings of the board's cells and tray pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/GameMode.h"

// The board snapshot in the preference store: the one place that builds its keys,
// "{mode}_ChessesItem_{row}_{column}_Rings{k}" for a cell and "{mode}_DragBlock_{index}_used"
// and "..._Rings{k}" for a tray piece, k being the ring slot from 0 (small) to 2 (big). Cells
// and pieces hand over and take back their slots as plain bytes, under the selected mode.
namespace BoardSnapshot {

// The ring slots of a cell or a piece.
constexpr int kRingSlots = 3;

// The mode selected now, whose word the snapshot is written and read under.
::GameMode SelectedMode();
// The mode's word (ModeFacts); "None" for 0 and the number for anything else.
std::string ModeWord(::GameMode mode);

// A cell's slots under the selected mode. Slots past kRingSlots are not saved; a missing slot
// saves as empty.
void SaveCell(int row, int column, const std::vector<uint8_t>& rings);
// kRingSlots slots, each a palette index 0 to 8: anything else loads as 0 with a warning (a
// bad byte must never reach the palette lookup).
std::vector<uint8_t> LoadCell(int row, int column);

// A tray piece: whether its slot is spent, and its rings.
struct Piece {
    bool used = false;
    std::vector<uint8_t> rings;
};
void SavePiece(int index, const Piece& piece);
Piece LoadPiece(int index);

}  // namespace BoardSnapshot
