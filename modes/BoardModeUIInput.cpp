// A board screen's placements: hints, the drop and glide, refills, new colours, game over.
#include <algorithm>

#include "frame/Scheduler.h"
#include "host/runtime/Host.h"
#include "modes/BoardCommon.h"
#include "modes/BoardModeUI.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

namespace {
// Adding and removing the timer both build the callback here, so the two name the same object and
// method.
host::Callback<> TipsTimer(BoardModeUI* ui) {
    return host::Callback<>::Bind(ui, &BoardModeUI::DelayPlayTipsAnimation);
}
}  // namespace

void BoardModeUI::EventOnPointerDown(DragBlock* block) {
    if (block) CanPutOnTips(block);
}

void BoardModeUI::CanPutOnTips(DragBlock* block) {
    // Cleared before the early return below, so cells found for an earlier piece are not hinted
    // for this one.
    tipsItems.clear();
    // No hint while a cell is still empty: the player has somewhere to go.
    if (CommonFunction::GetNullNumInMpas(_maps) > 0) return;
    for (const auto& [key, item] : _maps) {
        if (item->CheckCanPutOn(block->Data())) tipsItems.push_back(item);
    }
    // Hints are meant for hard positions: three or more possible cells start no timer. The timer
    // does not repeat, and releasing the piece removes it.
    if (tipsItems.size() <= 2) Scheduler::Instance().AddTimer(2, false, TipsTimer(this));
}

void BoardModeUI::DelayPlayTipsAnimation() {
    for (ChessesItem* item : tipsItems) item->TipsAnimation();
}

void BoardModeUI::EventOnDrag(DragBlock* block) {
    if (!block) return;
    // Pressed while the last move still glided, a piece held after the game's end takes no cell.
    if (Data().GetGameState() == GamePlayState::GameOver) {
        _hover.Release();
        return;
    }
    _hover.Follow(*block);
}

void BoardModeUI::EventOnPointerUp(DragBlock* block) {
    if (!block) return;
    Scheduler::Instance().RemoveTimer(TipsTimer(this));
    for (ChessesItem* item : _mapsList) item->RecoveryTipsAnimation();
    // The piece goes to the cell the player saw lit, not to one looked up again now.
    ChessesItem* target = _hover.Release();
    if (block->DropCancelled()) target = nullptr;
    if (Data().GetGameState() == GamePlayState::GameOver) {
        block->UpEventCallback(false);  // too late to place: back to its slot, not left afloat
        return;
    }
    ExecuteGameLogic(block, target);
}

// A piece with no rings is refused before the cell is asked, and so is a missing target.
bool BoardModeUI::CheckBlocksCanPutOn(const RingsData& data, ChessesItem* item) const {
    if (data.Count() == 0 || !item) return false;
    return item->CheckCanPutOn(data);
}

void BoardModeUI::ExecuteGameLogic(DragBlock* block, ChessesItem* item) {
    // A piece dropped while another still glides: the earlier move is resolved first, so the
    // undo copy, the refill and the game-over check below never see a move half done.
    SettlePlacements();
    if (CheckBlocksCanPutOn(block->Data(), item)) {
        // The undo copy must be taken before the rings are written and the piece is marked used,
        // or undo would restore the board with this move still on it.
        SaveCurrentData();
        const int key = Key(*item);
        // A copy, so the callback scores the rings that were placed, whatever the block holds when
        // the glide ends.
        const RingsData placed = block->Data();
        // The cell takes the rings now, not at the end of the glide, so its data already counts
        // them while the piece is moving. The colours follow in PutOnCallBack.
        item->PutOnDataToItem(placed);
        block->SetUsed(true);
        host::TweenHandle glide =
            host::Host::Current()
                .Tweens()
                .Animate(block->GetNode(), host::NodeProperty::WorldPosition,
                         item->GetNode().WorldPosition(), 0.1f)
                .WhenDone([this, block, key, item, placed] {
                    // This glide leaves the list before the move is resolved. When
                    // SettlePlacements has already emptied the list, nothing is found and the move
                    // is still resolved.
                    std::erase_if(_glides, [block](const Glide& g) { return g.block == block; });
                    PutOnCallBack(block, key, true, item, placed);
                });
        _glides.push_back({block, glide});
        if (Data().GetGameState() != GamePlayState::Playing) {
            Data().SetGameState(GamePlayState::Playing);
        }
        return;
    }
    block->UpEventCallback(false);
    // A refused drop changes no cell, but the tray and the game-over test are still gone through,
    // with no delay because nothing is breaking.
    if (CheckNeedCreatBlock()) SpawnBlock(0);
    if (CheckGameOver()) EnterGameOver(0);
}

void BoardModeUI::EnterGameOver(float delay) {
    Data().SetGameState(GamePlayState::GameOver);
    _hover.Release();  // a piece still held can no longer be placed
    // The last move can no longer be taken back: an undo now would undo a lost game.
    SetBackSpaceBtnEnable(false);
    if (_closing) return;  // told at the next show, never over what follows the board
    if (delay > 0) {
        _pendingSteps.push_back(Run(DelayGameOver(delay)));
    } else {
        SetGameOverInfo();
    }
}

void BoardModeUI::CancelPendingSteps() {
    host::Sequencer& sequences = host::Host::Current().Sequences();
    for (host::SequenceHandle step : _pendingSteps) sequences.Stop(step);
    _pendingSteps.clear();
}

void BoardModeUI::SettlePlacements() {
    // The list is swapped out first because finishing a tween runs its callback, which erases from
    // _glides. Looping over the member itself would then use invalid iterators.
    std::vector<Glide> glides;
    glides.swap(_glides);
    for (Glide& glide : glides) glide.tween.Kill(true);
}

// Unlike SettlePlacements, this does not ask the tweens to complete; it stops them and sends each
// piece back with ResetPos.
void BoardModeUI::CancelPlacements() {
    std::vector<Glide> glides;
    glides.swap(_glides);
    for (Glide& glide : glides) {
        glide.tween.Kill();
        glide.block->ResetPos();
    }
}

// The order matters. Matching comes first because cleared rings may make room for a piece. The
// refill comes before the game-over test because that test skips used pieces and would call a
// fully used tray lost. Undo is enabled before EnterGameOver, which disables it again. The delay
// from matching holds back the new-colour notice and the result until the breaking has been seen.
void BoardModeUI::PutOnCallBack(DragBlock* block, int key, bool result, ChessesItem* item,
                                const RingsData& placed) {
    item->RefreshColor();
    const float delay = CheckMatchNew(key, placed);
    SetBackSpaceBtnEnable(true);
    block->UpEventCallback(result);
    if (CheckNeedCreatBlock()) SpawnBlock(delay);
    if (CheckGameOver()) EnterGameOver(delay);
}

host::Sequence BoardModeUI::DelayGameOver(float delay) {
    co_await host::WaitSeconds{delay};
    SetGameOverInfo();
}

bool BoardModeUI::CheckNeedCreatBlock() const {
    return BoardCommon::TraySpent(_dragBlockItems);
}

void BoardModeUI::SpawnBlock(float delay) {
    const std::vector<RingsData> stacks = CommonFunction::RandomRingsData(
        _maps, _currentScore, static_cast<int>(_dragBlockItems.size()), _settings.needRingCount);
    bool found = false;
    int newColor = 0;
    for (std::size_t i = 0; i < _dragBlockItems.size() && i < stacks.size(); ++i) {
        _dragBlockItems[i]->SetData(stacks[i].Data());
        // The remaining pieces still get their rings; just the search for a new colour stops. A
        // second new colour is not recorded, so it can be announced at a later refill.
        if (found) continue;
        // At most one colour is announced per refill: the first new one in tray and slot order.
        for (uint8_t slot : stacks[i].Data()) {
            const int color = CommonFunction::GetColorByIndex(slot);
            if (std::find(_existingColor.begin(), _existingColor.end(), color) ==
                _existingColor.end()) {
                _existingColor.push_back(color);
                newColor = color;
                found = true;
                break;
            }
        }
    }
    if (found) _pendingSteps.push_back(Run(OpenNewColorUI(newColor, delay)));
}

// The wait lets the running animations finish first. The sequence is kept in _pendingSteps, so a
// notice still waiting can be dropped.
host::Sequence BoardModeUI::OpenNewColorUI(int color, float delay) {
    co_await host::WaitSeconds{delay};
    // Not over the revive offer or the result: the notice waits for a revived game.
    while (Data().GetGameState() == GamePlayState::GameOver) co_await host::NextFrame{};
    UIManager::Instance().ShowGameUI("NewColorUI", {color});
}
