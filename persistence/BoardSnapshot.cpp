// The board snapshot's keys, and its cells' and pieces' rings written and read (BoardSnapshot.h).
#include "persistence/BoardSnapshot.h"

#include "host/runtime/Host.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "persistence/SavedInt.h"

namespace BoardSnapshot {

namespace {

// The separators keep neighbouring coordinates apart: row 1, column 12 gives "1_12_", while row
// 11, column 2 gives "11_2_".
std::string CellPrefix(::GameMode mode, int row, int column) {
    return ModeWord(mode) + "_ChessesItem_" + std::to_string(row) + "_" + std::to_string(column) +
           "_";
}

std::string PiecePrefix(::GameMode mode, int index) {
    return ModeWord(mode) + "_DragBlock_" + std::to_string(index) + "_";
}

std::string RingKey(const std::string& prefix, int slot) {
    return prefix + "Rings" + std::to_string(slot);
}

// Writes a value for each slot even when `rings` is shorter, so an older ring can't survive under
// a key: {4} stores 4, 0, 0. This changes the store's values; PlayerData::SaveData asks the store
// to save afterwards.
void SaveRings(const std::string& prefix, const std::vector<uint8_t>& rings) {
    host::PreferenceStore& prefs = host::Host::Current().Prefs();
    for (int k = 0; k < kRingSlots; ++k) {
        const std::size_t slot = static_cast<std::size_t>(k);
        prefs.SetInt(RingKey(prefix, k), slot < rings.size() ? rings[slot] : 0);
    }
}

std::vector<uint8_t> LoadRings(const std::string& prefix) {
    // An out-of-range slot loads empty instead of taking the nearest colour: 12 becomes 0, not 8.
    // The bounds also guarantee that the cast to a byte below loses nothing.
    constexpr SavedInt::Range kRing{0, 8, SavedInt::OutOfRange::Fallback};
    std::vector<uint8_t> rings(kRingSlots);
    for (int k = 0; k < kRingSlots; ++k) {
        rings[static_cast<std::size_t>(k)] =
            static_cast<uint8_t>(SavedInt::Read(RingKey(prefix, k), 0, kRing));
    }
    return rings;
}

}  // namespace

::GameMode SelectedMode() {
    PlayerData* data = PlayerData::Instance();
    return data ? data->GetGameMode() : ::GameMode::Classic;
}

std::string ModeWord(::GameMode mode) {
    if (const ModeFacts* facts = ModeFacts::Find(mode)) return facts->word;
    // A mode without a row still gets a prefix of its own, so a value of 9 writes under "9_" and
    // leaves the four modes' keys alone.
    return mode == ::GameMode::None ? "None" : std::to_string(static_cast<int>(mode));
}

void SaveCell(int row, int column, const std::vector<uint8_t>& rings) {
    // The mode is looked up at the moment of the call, so a board has to be saved before the
    // selection changes, as PlayerData::ParkRunningGame does.
    SaveRings(CellPrefix(SelectedMode(), row, column), rings);
}

std::vector<uint8_t> LoadCell(int row, int column) {
    return LoadRings(CellPrefix(SelectedMode(), row, column));
}

void SavePiece(int index, const Piece& piece) {
    const std::string prefix = PiecePrefix(SelectedMode(), index);
    host::Host::Current().Prefs().SetInt(prefix + "used", piece.used ? 1 : 0);
    SaveRings(prefix, piece.rings);
}

Piece LoadPiece(int index) {
    const std::string prefix = PiecePrefix(SelectedMode(), index);
    Piece piece;
    // A missing flag reads as unused. Another non-zero number, such as 5, is logged, kept and
    // counts as used.
    piece.used = SavedInt::Read(prefix + "used", 0, {0, 1, SavedInt::OutOfRange::Keep}) != 0;
    piece.rings = LoadRings(prefix);
    return piece;
}

}  // namespace BoardSnapshot
