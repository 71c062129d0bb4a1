/*
 * Builds the key prefixes under which cells and tray pieces are stored, starting with the mode's
 * word so that the boards of different modes stay apart, and reads single ring values back within
 * range.
 */
#include "persistence/BoardSnapshot.h"

#include "persistence/PlayerData.h"
#include "persistence/SavedInt.h"

namespace BoardSnapshot {

::GameMode SelectedMode() {
    PlayerData* data = PlayerData::Instance();
    return data ? data->GetGameMode() : ::GameMode::Classic;
}

std::string ModeWord(::GameMode mode) {
    switch (mode) {
        case ::GameMode::None:
            return "None";
        case ::GameMode::Classic:
            return "Classic";
        case ::GameMode::Double:
            return "Double";
        case ::GameMode::OneRing:
            return "OneRing";
        case ::GameMode::Time:
            return "Time";
    }
    return std::to_string(static_cast<int>(mode));
}

std::string CellPrefix(::GameMode mode, int row, int column) {
    // Row 1, column 2 in Classic gives "Classic_ChessesItem_1_2_"; the caller appends the rest of
    // the key.
    return ModeWord(mode) + "_ChessesItem_" + std::to_string(row) + "_" + std::to_string(column) +
           "_";
}

std::string PiecePrefix(::GameMode mode, int index) {
    return ModeWord(mode) + "_DragBlock_" + std::to_string(index) + "_";
}

uint8_t LoadRing(const std::string& key) {
    // The range is checked on the full int, before the cast: a stored 257 would otherwise narrow
    // to 1 and pass for a ring.
    constexpr SavedInt::Range kRing{0, 8, SavedInt::OutOfRange::Fallback};
    return static_cast<uint8_t>(SavedInt::Read(key, 0, kRing));
}

}  // namespace BoardSnapshot
