// BoardKeys: keyboard play on a board: choosing a tray piece, moving it cell by cell, dropping.
#pragma once

#include <vector>

#include "board/CommonFunction.h"
#include "host/scene/Component.h"
#include "host/widgets/KeyboardFocus.h"

class DragBlock;

namespace host {
class ButtonWidget;
}

// Keyboard play on a board screen, for players who cannot or would rather not drag. Left and
// Right (or Tab) choose a tray piece, the ring showing which; Enter, Space or Up pick it up, or 1,
// 2 and 3 pick up that piece at once. While a piece is held the arrow keys move it cell by cell,
// and the cell under it lights as under a finger; Enter or Space drop it there with the drag's
// own rules, effects and sounds, Escape puts it back. U presses the undo button and R the
// refresh, as a tap on them would. A touch puts a piece held by keys back first.
class BoardKeys : public host::Component, public host::KeyHandler {
  public:
    // The screen's tray, cells and buttons; the undo and refresh may be none.
    void Setup(const std::vector<DragBlock*>& pieces, const CommonFunction::CellMap& cells,
               host::ButtonWidget* undo, host::ButtonWidget* refresh);

    bool OnKeyDown(int code) override;
    void OnPointerInput() override;
    host::Vec2 KeyProbePoint() const override;

    // Read by tests: the chosen tray slot (-1: none), the cursor's cell key (-1: none yet), the
    // piece held by keys.
    int Selected() const { return _selected; }
    int CursorCell() const { return _cursor; }
    const DragBlock* HeldPiece() const { return _held; }

  protected:
    // A piece held by keys goes back once the board is covered (a result, a notice).
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    bool ChoosePiece(int step, bool wrap);
    bool PickUp(int slot);
    bool MoveCursor(int code);
    void PutBack();
    bool FingerHolds() const;
    void EnsureSelection();
    void ShowRing();
    static bool Press(host::ButtonWidget* button);

    const std::vector<DragBlock*>* _pieces = nullptr;
    const CommonFunction::CellMap* _cells = nullptr;
    host::ButtonWidget* _undo = nullptr;
    host::ButtonWidget* _refresh = nullptr;
    int _selected = -1;
    int _cursor = -1;
    DragBlock* _held = nullptr;
};
