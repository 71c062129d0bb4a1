// DragBlock: one tray piece, floating above the finger while it is dragged to a cell.
#pragma once

#include <memory>
#include <vector>

#include "board/BlockItem.h"
#include "board/RingsData.h"
#include "host/core/Callback.h"
#include "host/core/Vec2.h"
#include "host/motion/Tween.h"
#include "host/scene/Component.h"
#include "host/widgets/EventSystem.h"

// One slot of the tray: a piece that follows the finger, floating 120 units above it, and tells
// the mode controller when it is pressed, dragged and released.
class DragBlock : public host::Component, public host::PointerHandler {
  public:
    host::Callback<DragBlock*> EventOnPointerUp;
    host::Callback<DragBlock*> EventOnPointerDown;
    // Told whenever the held piece has moved: after each drag step and each step of its rise.
    host::Callback<DragBlock*> EventOnDrag;

    // Template fields: the node that follows the pointer, and the tray slot number.
    host::Node* DragObj = nullptr;
    int index = 0;

    void InitCom();
    const RingsData& Data() const { return _currentData; }
    bool Used() const { return _used; }
    void SetUsed(bool used) { _used = used; }
    void SetData(const std::vector<uint8_t>& data);
    void SetComs();
    void ClearCom();
    void RefreshColor();
    void AsynRefresh();
    void ResetPos();
    void UpEventCallback(bool used);
    // True while a cancelled press is handed on as a release: no cell takes the piece.
    bool DropCancelled() const { return _dropCancelled; }
    // The board snapshot of this piece under the selected mode, and the undo copy.
    void Save() const;
    void Load();
    void SaveBeforeRingData();
    void LoadBeforeRingData();

    // Keyboard play, through the same steps as a finger: the piece is picked up if it lay in its
    // slot (false when it cannot be now) and glides to float over `world`, lighting the cell
    // under it as it goes; Drop lets go where it was sent, PutBack returns it to its slot.
    bool HoldOver(host::Vec2 world);
    void Drop();
    void PutBack();
    bool Held() const { return _held; }
    bool CanBePicked() const { return !Refuses() && !(_com && _com->Recoverying); }

    BlockItem* Com() const { return _com.get(); }
    host::Vec2 OriginPos() const { return _originPos; }
    static constexpr float kFloatAbove = 120;

  protected:
    void OnFirstFrame() override;
    // Coming back to the app, a piece caught in its pop-in is set to its full size.
    void OnAppPause(bool paused) override;
    void OnPointerDown(const host::PointerData& data) override;
    void OnDrag(const host::PointerData& data) override;
    void OnPointerUp(const host::PointerData& data) override;
    void OnPointerCancel(const host::PointerData& data) override;

  private:
    bool Refuses() const;
    host::Node& Follower() const { return DragObj ? *DragObj : GetNode(); }
    void Rise(host::Vec2 target);
    void PickUp();

    host::Vec2 _originPos;
    bool _used = false;
    // Pressed and not yet let go.
    bool _held = false;
    host::TweenHandle _rise;
    float _riseDone = 0;
    bool _dropCancelled = false;
    RingsData _currentData{3};
    std::unique_ptr<BlockItem> _com;
    RingsData _beforeRingData{3};
    bool _beforeUsed = false;
    host::Vec2 offsetPos{0, kFloatAbove};
};
