// Choosing, moving and dropping tray pieces with keys (BoardKeys.h).
#include "modes/BoardKeys.h"

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "host/runtime/Host.h"
#include "host/widgets/ButtonWidget.h"
#include "persistence/PlayerData.h"

namespace {

host::KeyboardFocus& Keyboard() {
    return host::Host::Current().Keyboard();
}

host::Vec2 CentreOf(const ChessesItem& cell) {
    return cell.GetNode().WorldPosition();
}

}  // namespace

// Keeps pointers to the caller's vector and map, not copies, so both must outlive this component
// and later changes to them are seen here. Until this has run, OnKeyDown takes no key and OnFrame
// does nothing.
void BoardKeys::Setup(const std::vector<DragBlock*>& pieces, const CommonFunction::CellMap& cells,
                      host::ButtonWidget* undo, host::ButtonWidget* refresh) {
    _pieces = &pieces;
    _cells = &cells;
    _undo = undo;
    _refresh = refresh;
}

// The mean of the cell centres, or the middle of the node's own rectangle while there are no
// cells. PickUp starts the cursor near this point and OnFrame tests it for being covered.
host::Vec2 BoardKeys::KeyProbePoint() const {
    if (!_cells || _cells->empty()) return GetNode().WorldRect().Center();
    host::Vec2 sum;
    for (const auto& [key, cell] : *_cells) sum = sum + CentreOf(*cell);
    return sum * (1.0f / static_cast<float>(_cells->size()));
}

// True means the key was used up here, false leaves it to others. The order matters: a finger's
// piece blocks everything first, then undo, refresh and the digits work whether or not keys hold a
// piece, and only then do the held and free states differ.
bool BoardKeys::OnKeyDown(int code) {
    if (!_pieces || !_cells) return false;
    if (_held && !_held->Held()) _held = nullptr;  // placed or sent back by the game meanwhile
    // A finger has a piece: keys wait for it, but the back key still works as always.
    if (FingerHolds()) return code != host::kKeyBack;
    if (code == host::kKeyU) return Press(_undo);
    if (code == host::kKeyR) return Press(_refresh);
    // Digits 1 to 3 stand for slots 0 to 2, so 2 picks slot 1. The key is used up even when PickUp
    // refuses the slot.
    if (code >= host::kKeyDigit1 && code < host::kKeyDigit1 + 3) {
        PickUp(code - host::kKeyDigit1);
        return true;
    }
    if (_held) {
        switch (code) {
            case host::kKeyEnter:
            case host::kKeySpace: {
                DragBlock* piece = _held;
                // Cleared before the drop, so whatever the drop sets off finds no piece held by
                // keys.
                _held = nullptr;
                piece->Drop();
                EnsureSelection();
                ShowRing();
                return true;
            }
            case host::kKeyBack:
                PutBack();
                return true;
            case host::kKeyTab:
                // The held piece's slot is still the selected one, so the search for the next
                // piece starts from it.
                PutBack();
                return ChoosePiece(1, true);
            default:
                return MoveCursor(code);
        }
    }
    switch (code) {
        case host::kKeyLeft:
            return ChoosePiece(-1, false);
        case host::kKeyRight:
            return ChoosePiece(1, false);
        case host::kKeyTab:
            return ChoosePiece(1, true);
        case host::kKeyUp:
        case host::kKeyEnter:
        case host::kKeySpace:
            // With nothing left to pick this leaves -1, which PickUp refuses.
            EnsureSelection();
            PickUp(_selected);
            return true;
        case host::kKeyDown:
            return true;
        default:
            return false;  // the back key leaves the board as it always does
    }
}

// Steps from the selected slot to the first piece that can be picked. Of three slots with 2
// selected, Right reaches 3 and stops, keeping the choice, while Tab wraps to slot 0.
bool BoardKeys::ChoosePiece(int step, bool wrap) {
    EnsureSelection();
    const int count = static_cast<int>(_pieces->size());
    for (int i = 1; i <= count && _selected >= 0; ++i) {
        int slot = _selected + step * i;
        // The remainder of a negative number is negative in C++, hence the added count: with three
        // slots, -1 would become 2.
        if (wrap) slot = ((slot % count) + count) % count;
        if (slot < 0 || slot >= count) break;
        if ((*_pieces)[static_cast<std::size_t>(slot)]->CanBePicked()) {
            _selected = slot;
            break;
        }
    }
    ShowRing();
    return true;
}

// The slot and piece are checked before PutBack, so a refused digit leaves the piece already in
// hand where it is.
bool BoardKeys::PickUp(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_pieces->size())) return false;
    DragBlock* piece = (*_pieces)[static_cast<std::size_t>(slot)];
    if (piece == _held) return true;
    if (!piece->CanBePicked() || _cells->empty()) return false;
    PutBack();
    // The cursor outlives a drop or a put-back: the next piece appears over the cell last used.
    if (!_cells->count(_cursor)) {
        // The first time, the cell nearest the board's middle.
        const host::Vec2 middle = KeyProbePoint();
        float best = 0;
        for (const auto& [key, cell] : *_cells) {
            const host::Vec2 d = CentreOf(*cell) - middle;
            const float distance = d.x * d.x + d.y * d.y;
            // The first cell is taken whatever its distance, so the starting 0 in `best` is never
            // compared. Distances stay squared, as only their order counts, and a tie keeps the
            // earlier key.
            if (_cursor < 0 || !_cells->count(_cursor) || distance < best) {
                _cursor = key;
                best = distance;
            }
        }
    }
    // Selection and held piece change only once the piece agrees to be held.
    if (!piece->HoldOver(CentreOf(*_cells->at(_cursor)))) return false;
    _selected = slot;
    _held = piece;
    ShowRing();
    return true;
}

bool BoardKeys::MoveCursor(int code) {
    host::Vec2 direction;
    switch (code) {
        case host::kKeyLeft:
            direction = {-1, 0};
            break;
        case host::kKeyRight:
            direction = {1, 0};
            break;
        case host::kKeyUp:
            direction = {0, 1};
            break;
        case host::kKeyDown:
            direction = {0, -1};
            break;
        default:
            return false;
    }
    // Filled side by side, so the index found among the centres also names the cell's key.
    std::vector<int> keys;
    std::vector<host::Vec2> centres;
    for (const auto& [key, cell] : *_cells) {
        keys.push_back(key);
        centres.push_back(CentreOf(*cell));
    }
    // `at` throws for an unknown key; PickUp has set the cursor to an existing cell before any
    // piece is held. A negative answer leaves the piece where it is, yet the arrow key is still
    // used up.
    const int next =
        host::KeyboardFocus::NearestToward(CentreOf(*_cells->at(_cursor)), direction, centres);
    if (next >= 0) {
        _cursor = keys[static_cast<std::size_t>(next)];
        _held->HoldOver(centres[static_cast<std::size_t>(next)]);
        ShowRing();
    }
    return true;
}

void BoardKeys::PutBack() {
    if (!_held) return;
    DragBlock* piece = _held;
    _held = nullptr;
    // The game may have placed or returned the piece already, so it is asked first.
    if (piece->Held()) piece->PutBack();
    ShowRing();
}

bool BoardKeys::FingerHolds() const {
    for (const DragBlock* piece : *_pieces) {
        if (piece->Held() && piece != _held) return true;
    }
    return false;
}

// Keeps a choice that can still be picked, otherwise takes the lowest slot that can, or -1 when
// there is none.
void BoardKeys::EnsureSelection() {
    const int count = static_cast<int>(_pieces->size());
    if (_selected >= 0 && _selected < count &&
        (*_pieces)[static_cast<std::size_t>(_selected)]->CanBePicked()) {
        return;
    }
    _selected = -1;
    for (int i = 0; i < count; ++i) {
        if ((*_pieces)[static_cast<std::size_t>(i)]->CanBePicked()) {
            _selected = i;
            return;
        }
    }
}

// The ring marks the cell under a held piece, else the chosen tray piece, else nothing. Call it
// after each change of `_held`, `_cursor` or `_selected`, since it reads all three.
void BoardKeys::ShowRing() {
    if (_held && _cells->count(_cursor)) {
        Keyboard().SetRingTarget(&_cells->at(_cursor)->GetNode());
    } else if (_selected >= 0) {
        Keyboard().SetRingTarget(&(*_pieces)[static_cast<std::size_t>(_selected)]->GetNode());
    } else {
        Keyboard().SetRingTarget(nullptr);
    }
}

bool BoardKeys::Press(host::ButtonWidget* button) {
    // A missing, disabled or hidden button leaves the key unused.
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) return false;
    button->Tap();
    return true;
}

void BoardKeys::OnPointerInput() {
    PutBack();
}

void BoardKeys::OnFrame() {
    if (!_pieces) return;
    if (_held && !_held->Held()) _held = nullptr;
    if (_held && !Keyboard().Uncovered(GetNode(), KeyProbePoint())) PutBack();
    // A piece chosen and then placed by a finger: the ring moves on to one that can be.
    if (!_held && _selected >= 0 &&
        !(*_pieces)[static_cast<std::size_t>(_selected)]->CanBePicked()) {
        EnsureSelection();
        ShowRing();
    }
}

void BoardKeys::OnDisabled() {
    // A board hidden with a piece held by keys puts it back; while the whole game is torn down
    // (no player data any more) the board's rules can no longer be asked.
    if (PlayerData::Instance()) PutBack();
    // Still needed when the put-back above was skipped.
    _held = nullptr;
    // Comes last because PutBack moves the ring to a tray piece, which is going out of use with
    // the board.
    Keyboard().SetRingTarget(nullptr);
}

void BoardKeys::OnDestroyed() {
    // Keyboard() goes through the current host, which may already be gone at teardown.
    if (host::Host::HasCurrent()) Keyboard().SetRingTarget(nullptr);
}
