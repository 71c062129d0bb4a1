// A board cell: rings in and out, the fit check, breaks and bursts, hints, save and undo.
#include "board/ChessesItem.h"

#include <algorithm>

#include "board/CommonFunction.h"
#include "frame/GlobalConst.h"
#include "frame/Main.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "host/widgets/ImageWidget.h"
#include "persistence/BoardSnapshot.h"

// Keeps a cell's rings in three stacks: the current one the game reads, the display one that break
// animations draw from, and the copy for undo. A removal through ClearFromColor or SelfExplosion
// first copies current to display, then empties slots in current. PlayBrokenAnimation or
// PlaySelfExplosionAnimation then takes the rings out of display and starts a timed sequence that
// draws the burst and the remaining pictures. The removal must therefore come before its
// animation. InitCom has to run before pictures or hints can show, and every running break is
// stopped when the cell goes or an undo is loaded.
void ChessesItem::PutOnDataToItem(const RingsData& data) {
    for (int i = 0; i < data.Count() && i < _currentRingsData.Count(); ++i) {
        // Nothing here tests whether the slot is free; CheckCanPutOn does. A cell {1,0,0} given
        // {0,2,0} becomes {1,2,0}.
        if (data.Data()[i] != 0) _currentRingsData.InsertData(i, data.Data()[i]);
    }
}

bool ChessesItem::CheckIsHaveColor(uint8_t color) const {
    // 0 marks an empty slot, so without this test colour 0 would match a cell that merely has a
    // free slot.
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
    // Copied before the loop empties slots, so the display stack still holds the rings that are
    // about to break.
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
    // The range test must precede the subscript below; with three slots, -1 and 3 both answer
    // true.
    if (index < 0 || index >= _currentRingsData.Count()) return true;
    return _currentRingsData.Data()[static_cast<std::size_t>(index)] != 0;
}

namespace {
host::ImageWidget* ImageOf(host::Node* node, const char* child) {
    // A null node, a missing child and a child without an image all answer null, so callers can
    // chain lookups.
    host::Node* n = node ? node->FindChild(child) : nullptr;
    return n ? n->GetComponent<host::ImageWidget>() : nullptr;
}
}  // namespace

void ChessesItem::InitCom() {
    anchors = ImageOf(&GetNode(), "Anchors");
    ItemFG = ImageOf(&GetNode(), "ItemFG");
    // The ring set and hint are made on the first call only; later calls reuse them.
    if (!_com) {
        _com = std::make_unique<BlockItem>(GetNode());
        if (!effect_Obj) {
            auto asset = ResourceManager::Instance()->LoadUI("TipsEffectItem");
            effect_Obj = CommonFunction::InstantiateGameObject(asset.get(), &GetNode());
            if (effect_Obj) {
                effect_Obj->SetActive(false);
                BindCom();
            }
        }
    }
    // Runs on every call, so InitCom on a cell in play drops its rings and its undo copy.
    ClearChesses();
    ChangeAnchorsColor(false);
}

void ChessesItem::BindCom() {
    if (!effect_Obj) return;
    if ((effect_Big_Obj = effect_Obj->FindChild("TipsBigObj"))) {
        effect_big_finger = ImageOf(effect_Big_Obj, "Bigfinger");
    }
    effect_Middle_Obj = effect_Obj->FindChild("TipsMiddleObj");
    effect_Middle_finger = ImageOf(effect_Middle_Obj, "Middlefinger");
    effect_Small_Obj = effect_Obj->FindChild("TipsSmallObj");
    effect_Small_finger = ImageOf(effect_Small_Obj, "Smallfinger");
}

namespace {
// The pictures once a break has played: the rings still waiting for their own break, and any
// ring dropped on the cell since its line was found (the game already counts the cell empty).
RingsData AfterBreak(const ChessesItem& cell) {
    // Held rings are laid over the display stack: display {0,2,0} with current {0,0,3} shows
    // {0,2,3}.
    RingsData shown = cell.DisplayData();
    for (int i = 0; i < shown.Count(); ++i) {
        const uint8_t held = cell.CurrentData().Data()[static_cast<std::size_t>(i)];
        if (held != 0) shown.InsertData(i, held);
    }
    return shown;
}

// Steps 2 to 6 of a break: the burst, the pictures, the sound.
host::Sequence BreakSequence(ChessesItem& cell, uint8_t color, float wait) {
    co_await host::WaitSeconds{wait};
    if (auto asset = ResourceManager::Instance()->LoadEffectObj("eff_Boom")) {
        if (host::Node* boom =
                CommonFunction::InstantiateGameObject(asset.get(), &cell.GetNode())) {
            boom->SetScale({1, 1});
            CommonFunction::ChangeParticleSystemColor(
                *boom, CommonFunction::GetColorByModeAndIndex(color));
        }
    }
    // Both stacks are read after the wait, so a ring placed during it is drawn too.
    if (cell.Com()) cell.Com()->SetComData(AfterBreak(cell), 1);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayerSound(GlobalConst::SOUND_CHESSES_BREAK, 0.8f);
    }
    // Keeps the sequence running one more frame, so whoever waits on the handle resumes after the
    // pictures have changed.
    co_await host::NextFrame{};
}
}  // namespace

float ChessesItem::WaitInChain(float chainStart, int index) {
    // For chainStart 10.0 and index 2 the break is due at 10.3: at 10.25 the wait is 0.05, at 10.4
    // it is 0.
    const float due = chainStart + kBreakWait * static_cast<float>(index + 1);
    return std::max(0.0f, due - host::Host::Current().GetClock().Time());
}

host::SequenceHandle ChessesItem::StartBreak(uint8_t color, float wait) {
    host::Sequencer& sequences = GetHost().Sequences();
    // Forgets finished sequences, so the list does not grow with each break over the cell's life.
    std::erase_if(_breaks, [&](host::SequenceHandle h) { return !sequences.IsRunning(h); });
    Main* main = Main::Instance();
    host::SequenceHandle handle =
        sequences.Start(main ? main->GetNode() : GetNode(), BreakSequence(*this, color, wait));
    if (handle) _breaks.push_back(handle);
    return handle;
}

void ChessesItem::OnDestroyed() {
    // Sequences on "Main" can outlive this cell while holding a reference to it, so they must be
    // stopped here.
    StopBreaks();
}

void ChessesItem::StopBreaks() {
    for (host::SequenceHandle handle : _breaks) GetHost().Sequences().Stop(handle);
    _breaks.clear();
}

host::SequenceHandle ChessesItem::PlayBrokenAnimation(uint8_t color, float wait) {
    for (int i = 0; i < _disPlayRingsData.Count(); ++i) {
        // Only the display stack changes, and at once rather than after the wait: {1,2,1} with
        // colour 1 becomes {0,2,0}, and ring 2 stays drawn.
        if (_disPlayRingsData.Data()[static_cast<std::size_t>(i)] == color) {
            _disPlayRingsData.InsertData(i, 0);
        }
    }
    return StartBreak(color, wait);
}

host::SequenceHandle ChessesItem::PlaySelfExplosionAnimation(float wait) {
    // Slots are walked from smallest to largest, so {4,0,7} bursts in colour 7. Colour stays 0 if
    // the display stack is empty, and a break still starts.
    uint8_t color = 0;
    for (int i = 0; i < _disPlayRingsData.Count(); ++i) {
        const uint8_t slot = _disPlayRingsData.Data()[static_cast<std::size_t>(i)];
        if (slot == 0) continue;
        color = slot;  // the last one walked: the largest ring
        _disPlayRingsData.InsertData(i, 0);
    }
    return StartBreak(color, wait);
}

void ChessesItem::ClearChesses() {
    if (_com) _com->Clear();
    _currentRingsData.Clear();
    _beforeRingsData.Clear();
    _disPlayRingsData.Clear();
}

void ChessesItem::ChangeAnchorsColor(bool state) {
    if (anchors)
        anchors->SetColor(state ? host::Color{1, 1, 1, 1} : host::Color{0.5f, 0.5f, 0.5f, 1});
    if (ItemFG) ItemFG->GetNode().SetActive(state);
}

bool ChessesItem::CheckCanPutOn(const RingsData& data) const {
    // Before InitCom there is no ring set to ask, so the slot count stands in.
    const int pictures = _com ? _com->MaxCount() : _currentRingsData.Count();
    for (int i = 0; i < data.Count(); ++i) {
        // Empty slots of the piece ask for nothing: {0,2,0} fits a cell {1,0,3}, while {1,0,0}
        // does not.
        if (data.Data()[static_cast<std::size_t>(i)] == 0) continue;
        if (i >= pictures) {
            GetHost().GetLog().Error("圈的数量超出了范围需要查看");
            return false;
        }
        if (GetIndexIsUsed(i)) return false;
    }
    return true;
}

void ChessesItem::RefreshColor() {
    if (_com) _com->SetComData(_currentRingsData, 1);
}

void ChessesItem::AsynRefresh() {
    if (_com) _com->AsynSetComData(_currentRingsData);
}

void ChessesItem::Pulse(host::ImageWidget* image) {
    if (!image) return;
    image->SetColor({1, 1, 1, 1});
    host::TweenEngine& tweens = GetHost().Tweens();
    // Ends the tween of an earlier hint first, so repeated calls do not run two alpha animations
    // on one image.
    tweens.KillByTarget(image);
    tweens.AnimateAlpha(*image, 0.25f, 1.0f).WithLoops(-1, host::LoopKind::Yoyo);
}

void ChessesItem::TipsAnimation() {
    if (!effect_Obj) return;
    effect_Obj->SetActive(true);
    const auto show = [](host::Node* n, bool on) {
        if (n) n->SetActive(on);
    };
    // The largest ring wins: slots are tested from 2 down to 0, so {5,0,6} shows the big finger
    // only.
    if (_currentRingsData.Data()[2] != 0) {
        show(effect_Big_Obj, true);
        if (effect_Big_Obj) Pulse(effect_big_finger);
        show(effect_Middle_Obj, false);
        show(effect_Small_Obj, false);
    } else if (_currentRingsData.Data()[1] != 0) {
        show(effect_Big_Obj, false);
        show(effect_Middle_Obj, true);
        show(effect_Small_Obj, false);
        Pulse(effect_Middle_finger);
    } else if (_currentRingsData.Data()[0] != 0) {
        show(effect_Big_Obj, false);
        show(effect_Middle_Obj, false);
        show(effect_Small_Obj, true);
        Pulse(effect_Small_finger);
    }
}

void ChessesItem::RecoveryTipsAnimation() {
    // A hint that is already hidden has nothing to undo, so repeated calls return here.
    if (!effect_Middle_finger || !effect_Obj || !effect_Obj->ActiveSelf()) return;
    host::TweenEngine& tweens = GetHost().Tweens();
    for (host::ImageWidget* finger :
         {effect_Middle_finger, effect_Small_finger, effect_big_finger}) {
        if (finger) tweens.KillByTarget(finger);
    }
    effect_Obj->SetActive(false);
}

void ChessesItem::OnPointerEnter(const host::PointerData&) {
    OnEnter(this);
}

void ChessesItem::OnPointerExit(const host::PointerData&) {
    OnExit(this);
}

void ChessesItem::Save() const {
    BoardSnapshot::SaveCell(Row, Column, _currentRingsData.Data());
}

void ChessesItem::Load() {
    // Replaces the current rings only; the undo copy keeps what it held.
    _currentRingsData.SetRingsData(BoardSnapshot::LoadCell(Row, Column));
    RefreshColor();
}

void ChessesItem::SaveBeforeRingData() {
    _beforeRingsData.SetRingsData(_currentRingsData.Data());
}

void ChessesItem::LoadBeforeRingData() {
    // Stopping comes before the stacks change, so no pending break can draw over the restored
    // rings.
    StopBreaks();
    SetDisPlayColor();
    if (_beforeRingsData.IsEqual(_currentRingsData)) {
        // Equal stacks still need a redraw, because a break stopped above may not have updated the
        // pictures yet.
        RefreshColor();
        return;
    }
    _currentRingsData.SetRingsData(_beforeRingsData.Data());
    AsynRefresh();
}
