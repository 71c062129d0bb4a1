#pragma once

#include <cstdint>
#include <string>

#include "board/GameMode.h"

// The words of the board snapshot's keys in the preference store.
namespace BoardSnapshot {

// The mode selected now, whose word the snapshot is written and read under.
::GameMode SelectedMode();
// "Classic", "Double", "OneRing", "Time"; "None" for 0 and the number for anything else.
std::string ModeWord(::GameMode mode);
// "{mode}_ChessesItem_{row}_{column}_" and "{mode}_DragBlock_{index}_".
std::string CellPrefix(::GameMode mode, int row, int column);
std::string PiecePrefix(::GameMode mode, int index);
// A ring slot read from the store: a palette index 0 to 8, or 0 with a warning for anything
// else (a bad byte must never reach the palette lookup).
uint8_t LoadRing(const std::string& key);

}  // namespace BoardSnapshot
