// A tray piece: its rings, pick-up, drag and drop, its return to the slot, save and undo.
#include "board/DragBlock.h"

#include "frame/GlobalConst.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "persistence/BoardSnapshot.h"
#include "persistence/PlayerData.h"

namespace {
void Play(const char* sound, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayerSound(sound, volume);
}
bool GameIsOver() {
    PlayerData* data = PlayerData::Instance();
    // Without a PlayerData instance the game counts as still running.
    return data && data->GetGameState() == GamePlayState::GameOver;
}
}  // namespace

void DragBlock::InitCom() {
    // Wherever the node stands now becomes its home for ResetPos and refused drops, so this must
    // run while the piece rests in its slot. A repeated call updates the home but keeps the
    // existing BlockItem.
    _originPos = GetNode().LocalPosition();
    if (!_com) _com = std::make_unique<BlockItem>(GetNode());
}

void DragBlock::OnFirstFrame() {
    // A piece nobody has set up yet takes its place in the tray as its slot.
    if (!_com) InitCom();
}

void DragBlock::SetData(const std::vector<uint8_t>& data) {
    // SetRingsData leaves slots beyond the input untouched, so without this clear a shorter list
    // would keep rings of the previous piece.
    _currentData.Clear();
    _currentData.SetRingsData(data);
    SetComs();
    // The new piece pops in.
    GetNode().SetScale({0.1f, 0.1f});
    GetHost()
        .Tweens()
        .Animate(GetNode(), host::NodeProperty::Scale, {1, 1}, 0.5f)
        .WithEase(host::EaseKind::OutBack);
}

void DragBlock::SetComs() {
    ClearCom();
    _used = false;
    if (_com) _com->SetComData(_currentData, 1);
}

void DragBlock::ClearCom() {
    if (_com) _com->Clear();
}

void DragBlock::RefreshColor() {
    if (_com) _com->SetComData(_currentData, 1);
}

void DragBlock::AsynRefresh() {
    if (_com) _com->AsynSetComData(_currentData);
}

void DragBlock::ResetPos() {
    GetNode().SetLocalPosition(_originPos);
}

bool DragBlock::Refuses() const {
    return _used || GameIsOver();
}

void DragBlock::OnPointerDown(const host::PointerData& data) {
    if (!CanBePicked()) return;
    PickUp();
    host::Node& follower = Follower();
    follower.SetWorldPosition(data.world);
    Rise(follower.LocalPosition() + offsetPos);
    EventOnPointerDown(this);
}

void DragBlock::PickUp() {
    Play(GlobalConst::SOUND_CHESSES_MOUSEDOWN, 0.8f);
    // Ends a pop-in or a glide back still running.
    GetHost().Tweens().KillByTarget(&GetNode());
    GetNode().SetScale({1, 1});
    _held = true;
}

bool DragBlock::HoldOver(host::Vec2 world) {
    const bool pickedUp = !_held;
    if (pickedUp) {
        if (!CanBePicked()) return false;
        PickUp();
    }
    // Where the piece's node must sit, in its parent, to be at `world`.
    host::Node& node = GetNode();
    const host::Vec2 was = node.LocalPosition();
    node.SetWorldPosition(world);
    const host::Vec2 target = node.LocalPosition();
    node.SetLocalPosition(was);
    _rise.Kill();
    Rise(target);
    if (pickedUp) EventOnPointerDown(this);
    return true;
}

void DragBlock::Drop() {
    if (!_held) return;
    _rise.Kill(true);  // lands where it was sent, lighting that cell, whatever the glide's step
    OnPointerUp({});
}

void DragBlock::PutBack() {
    if (_held) OnPointerCancel({});
}

// The pick-up move to float above the finger. Every step of it is told like a drag step: the
// piece may rise over a cell with no drag at all.
void DragBlock::Rise(host::Vec2 target) {
    host::Node& node = GetNode();
    const host::Vec2 from = node.LocalPosition();
    _riseDone = 0;
    const auto step = [this, &node, from, target](float done) {
        _riseDone = done;
        node.SetLocalPosition(from + (target - from) * done);
        if (_held) EventOnDrag(this);
    };
    const auto done = [this] { return _riseDone; };
    _rise = GetHost().Tweens().AnimateFloat(done, step, 1, 0.1f, node, &node);
}

void DragBlock::OnDrag(const host::PointerData& data) {
    if (Refuses()) return;
    GetHost().Tweens().KillByTarget(&GetNode());
    host::Node& follower = Follower();
    follower.SetWorldPosition(data.world);
    follower.SetLocalPosition(follower.LocalPosition() + offsetPos);
    EventOnDrag(this);  // where the piece is now, as the player sees it
}

void DragBlock::OnPointerUp(const host::PointerData&) {
    _held = false;
    _rise.Kill();  // let go, it rises no further
    if (_used) return;
    if (EventOnPointerUp) {
        EventOnPointerUp(this);
    } else {
        UpEventCallback(false);  // nobody to place it: back to its slot
    }
}

void DragBlock::OnPointerCancel(const host::PointerData& data) {
    // The system took the gesture: the piece goes back to its slot as a refused drop would.
    _dropCancelled = true;
    // The flag is set only for the length of this call, so a release handler has to read
    // DropCancelled before it returns.
    OnPointerUp(data);
    _dropCancelled = false;
}

void DragBlock::UpEventCallback(bool used) {
    if (used) {
        GetNode().SetLocalPosition(_originPos);
        _used = true;
        ClearCom();
        // Emptying the data as well as the picture means Save stores no rings for a consumed
        // piece; undo relies on the separate copy.
        _currentData.Clear();
        Play(GlobalConst::SOUND_CHESSES_PUTON, 0.8f);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->Vibrate(SoundManager::kPlacementVibrationMs);
        }
        return;
    }
    GetHost().Tweens().KillByTarget(&GetNode());
    GetHost().Tweens().Animate(GetNode(), host::NodeProperty::LocalPosition, _originPos, 0.1f);
    Play(GlobalConst::SOUND_CHESSES_GOBACK, 0.2f);
}

void DragBlock::Save() const {
    BoardSnapshot::SavePiece(index, {_used, _currentData.Data()});
}

void DragBlock::Load() {
    const BoardSnapshot::Piece saved = BoardSnapshot::LoadPiece(index);
    _used = saved.used;
    _currentData.SetRingsData(saved.rings);
    ClearCom();
    RefreshColor();
}

void DragBlock::SaveBeforeRingData() {
    // There is one undo copy, so each call replaces the one before.
    _beforeUsed = _used;
    _beforeRingData.SetRingsData(_currentData.Data());
}

void DragBlock::LoadBeforeRingData() {
    _used = _beforeUsed;
    // Rings that did not change are redrawn at once; otherwise, as after a placement that emptied
    // the piece, the old rings return through AsynSetComData.
    if (_beforeRingData.IsEqual(_currentData)) {
        RefreshColor();
        return;
    }
    _currentData.SetRingsData(_beforeRingData.Data());
    AsynRefresh();
}

void DragBlock::OnAppPause(bool paused) {
    // At full size nothing is stopped, so a move under way carries on.
    if (paused || GetNode().Scale() == host::Vec2{1, 1}) return;
    // The pop-in would go on setting its own scale: it ends here, at full size.
    GetHost().Tweens().KillByTarget(&GetNode());
    GetNode().SetScale({1, 1});
}
