// Lighting the cell under a held piece, and taking it on the drop (CellHighlight.h).
#include "board/CellHighlight.h"

#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "board/DragBlock.h"
#include "frame/GlobalConst.h"
#include "frame/SoundManager.h"

void CellHighlight::Follow(const DragBlock& piece) {
    if (!GetHintItem(piece.GetNode().WorldPosition())) return;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayerSound(GlobalConst::SOUND_CHESSES_ENTER, 0.4f);
    }
}

bool CellHighlight::GetHintItem(host::Vec2 position) {
    ChessesItem* cell = CommonFunction::GetCellAt(position);
    host::Node* hit = cell ? &cell->GetNode() : nullptr;
    if (hit == _currentHintObj) return false;
    ChangeChessesItemColor(hit, true);
    ChangeChessesItemColor(_currentHintObj, false);
    _currentHintObj = hit;
    return hit != nullptr;
}

ChessesItem* CellHighlight::Release() {
    host::Node* lit = _currentHintObj;
    ChangeChessesItemColor(lit, false);
    // Forgotten too: the next piece that rises over this cell lights it again.
    _currentHintObj = nullptr;
    return lit ? lit->GetComponent<ChessesItem>() : nullptr;
}

void CellHighlight::ChangeChessesItemColor(host::Node* node, bool state) {
    if (!node) return;
    if (ChessesItem* item = node->GetComponent<ChessesItem>()) item->ChangeAnchorsColor(state);
}
