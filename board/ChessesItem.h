// ChessesItem: one cell of the board, as a component on its node.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/BlockItem.h"
#include "board/RingsData.h"
#include "host/core/Callback.h"
#include "host/motion/Sequence.h"
#include "host/scene/Component.h"
#include "host/widgets/EventSystem.h"

namespace host {
class ImageWidget;
}

// One cell of the board: the rings it holds, their pictures, its highlight and the hint that
// points at it. Cells decide nothing about the game: they answer whether a piece fits, take
// rings in, give rings up by colour and animate.
class ChessesItem : public host::Component, public host::PointerHandler {
  public:
    // Binds the base picture and highlight, makes the ring set and the hint once, empties the
    // cell and takes the highlight off.
    void InitCom();
    void BindCom();
    void ClearChesses();
    void ChangeAnchorsColor(bool state);
    // Whether a piece fits: each of its rings needs a picture slot here and a free slot.
    bool CheckCanPutOn(const RingsData& data) const;
    void RefreshColor();
    void AsynRefresh();
    // The rings of `color` break after `wait` seconds: the display stack drops them, a burst in
    // their colour, the sound. A timed sequence on "Main", so that it finishes while the board
    // is hidden; answered to wait for. It ends with the cell.
    host::SequenceHandle PlayBrokenAnimation(uint8_t color, float wait = kBreakWait);
    // Every ring leaves in one burst, in the colour of the largest ring the cell held; answers
    // the sequence, to wait for.
    host::SequenceHandle PlaySelfExplosionAnimation(float wait = kBreakWait);
    static constexpr float kBreakWait = 0.1f;
    // Cells break one after another, each once the one before has ended: the wait that puts
    // break `index` (from 0) of a chain begun at `chainStart` at chainStart + (index + 1) x 0.1 s
    // by the clock, however many frames the ends before it took.
    static float WaitInChain(float chainStart, int index);
    // The board snapshot of this cell under the selected mode, and the undo copy.
    void Save() const;
    void Load();
    void SaveBeforeRingData();
    // Back to the undo copy; a break still to come is dropped, so it cannot draw the rings the
    // undo brings back as gone.
    void LoadBeforeRingData();
    void TipsAnimation();
    void RecoveryTipsAnimation();
    BlockItem* Com() const { return _com.get(); }
    host::Node* EffectObj() const { return effect_Obj; }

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

  protected:
    void OnDestroyed() override;
    void StopBreaks();
    void OnPointerEnter(const host::PointerData& data) override;
    void OnPointerExit(const host::PointerData& data) override;

  private:
    void Pulse(host::ImageWidget* image);
    host::SequenceHandle StartBreak(uint8_t color, float wait);

    // Break sequences running on "Main" for this cell, stopped when the cell goes.
    std::vector<host::SequenceHandle> _breaks;

    std::unique_ptr<BlockItem> _com;
    host::Node* effect_Obj = nullptr;
    host::Node* effect_Middle_Obj = nullptr;
    host::Node* effect_Big_Obj = nullptr;
    host::Node* effect_Small_Obj = nullptr;
    host::ImageWidget* effect_big_finger = nullptr;
    host::ImageWidget* effect_Small_finger = nullptr;
    host::ImageWidget* effect_Middle_finger = nullptr;
    host::ImageWidget* anchors = nullptr;
    host::ImageWidget* ItemFG = nullptr;
    RingsData _currentRingsData{3};
    RingsData _beforeRingsData{3};
    RingsData _disPlayRingsData{3};
};
