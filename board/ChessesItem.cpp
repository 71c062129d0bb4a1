#include "board/ChessesItem.h"

void ChessesItem::PutOnDataToItem(const RingsData& data) {
    for (int i = 0; i < data.Count() && i < _currentRingsData.Count(); ++i) {
        if (data.Data()[i] != 0) _currentRingsData.InsertData(i, data.Data()[i]);
    }
}

bool ChessesItem::CheckIsHaveColor(uint8_t color) const {
    if (color == 0) return false;
    for (uint8_t slot : _currentRingsData.Data()) {
        if (slot == color) return true;
    }
    return false;
}

void ChessesItem::SetDisPlayColor() {
    _disPlayRingsData.SetRingsData(_currentRingsData.Data());
}

int ChessesItem::ClearFromColor(uint8_t color) {
    SetDisPlayColor();
    int cleared = 0;
    for (int i = 0; i < _currentRingsData.Count(); ++i) {
        if (_currentRingsData.Data()[i] == color) {
            _currentRingsData.InsertData(i, 0);
            ++cleared;
        }
    }
    return cleared;
}

void ChessesItem::SelfExplosion() {
    SetDisPlayColor();
    _currentRingsData.Clear();
}

bool ChessesItem::GetIndexIsUsed(int index) const {
    if (index < 0 || index >= _currentRingsData.Count()) return true;
    return _currentRingsData.Data()[static_cast<std::size_t>(index)] != 0;
}
