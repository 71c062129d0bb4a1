// A board game's end and revive, undo, reward videos, the back and reset buttons, the save.
#include <algorithm>
#include <iterator>

#include "ads/GameADManager.h"
#include "frame/GlobalConst.h"
#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "modes/BoardCommon.h"
#include "modes/BoardModeUI.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

bool BoardModeUI::CheckGameOver() const {
    return BoardCommon::NoPieceFits(_dragBlockItems, _maps);
}

// A mode without reviveMinScore makes no offer. Otherwise a revive must be left, a reward video
// must be ready, and one of two scores must do: 80 percent of the best, or the mode's minimum.
// With a best of 1000, a score of 900 passes whatever the minimum is. With a best of 0, any score
// from 0 up passes.
bool BoardModeUI::OffersRevive() const {
    const std::optional<int>& minScore = Facts().reviveMinScore;
    if (!minScore) return false;
    const float best = static_cast<float>(MaxScore());
    const float score = static_cast<float>(_currentScore);
    return Data().GetDieCount() < GlobalConst::MAXREVIVECOUNT &&
           GameADManager::Instance()->HaveRewardState() &&
           (best * 0.8f <= score || _currentScore >= *minScore);
}

// The closing animation waits while the revive offer is open. It starts from PlayGameOver, once
// the offer is declined or its video fails.
void BoardModeUI::SetGameOverInfo() {
    Play(GlobalConst::SOUND_GAME_OVER, 0.8f);
    if (OffersRevive()) {
        UIManager::Instance().ShowGameUI(
            "MessageBoxUI",
            {host::Callback<>::Bind(this, &BoardModeUI::PlayAds),
             host::Callback<>::Bind(this, &BoardModeUI::PlayGameOver), MaxScore(), _currentScore});
        return;
    }
    GameOverAnimation(host::Callback<>::Bind(this, &BoardModeUI::PlayShowResult));
}

void BoardModeUI::PlayAds() {
    GameADManager* ads = GameADManager::Instance();
    // Asked again because the video may have gone while the offer was on screen. If it cannot be
    // shown, the game ends as though the offer had been declined.
    if (ads && ads->HaveRewardState() && ads->ShowAwardVideo(_settings.reviveScene)) {
        // The revive is counted when the video starts, not when it has been watched, so one that
        // is broken off uses it up too.
        Data().SetDieCount(Data().GetDieCount() + 1);
        _reviveVideoShowing = true;
        return;
    }
    PlayGameOver();
}

// The game state stays GameOver until the explosion calls back into Revived, so a piece dragged
// meanwhile still takes no cell.
void BoardModeUI::ReviveGame(const host::Callback<>& callback) {
    const std::vector<ChessesItem*> cells = CommonFunction::GetRandomIndexs(_mapsList);
    for (ChessesItem* cell : cells) cell->SelfExplosion();
    CommonFunction::PlayExplosionAnimation(cells, callback);
}

void BoardModeUI::Revived() {
    // Also lets a waiting OpenNewColorUI go on, since it holds its notice back for as long as the
    // state is GameOver.
    Data().SetGameState(GamePlayState::Playing);
}

void BoardModeUI::PlayGameOver() {
    GameOverAnimation(host::Callback<>::Bind(this, &BoardModeUI::PlayShowResult));
}

void BoardModeUI::PlayShowResult() {
    UIManager::Instance().ShowGameUI("GameOverUI", {_currentScore, MaxScore(), _settings.mode});
    GameADManager::Instance()->ShowInterstitial(_settings.gameOverScene);
}

void BoardModeUI::GameOverAnimation(const host::Callback<>& callback) {
    if (UIAnimation) UIAnimation->Play(_settings.closeClip);
    Run(WaitCloseAnimation(callback));
}

// Takes the callback by value: the sequence outlives the call that started it, and a reference
// could dangle after the first wait.
host::Sequence BoardModeUI::WaitCloseAnimation(host::Callback<> callback) {
    // On a screen without an animation player, this minimum is the whole wait.
    co_await host::WaitSeconds{_settings.closeClipMinimum};
    while (UIAnimation && UIAnimation->IsPlaying()) co_await host::NextFrame{};
    // The result screen is asked for before the layout goes back to its resting pose, ready for
    // the next game.
    callback();
    RestoreLayout();
}

void BoardModeUI::RestoreLayout() {
    if (BlockObj) BlockObj->SetAnchoredPosition(_settings.blockRestorePos);
    if (BG1) BG1->SetColor({1, 1, 1, 1});
    if (Gobj_Layout) Gobj_Layout->SetScale({_settings.layoutScale, _settings.layoutScale});
    if (TopGlow) TopGlow->SetAnchoredPosition({0, 0});
    if (BottomGlow) BottomGlow->SetAnchoredPosition({0, 0});
    if (LeftDecorate) LeftDecorate->SetAnchoredPosition({91, -47});
    if (RightDecorate) RightDecorate->SetAnchoredPosition({-91, -47});
}

// Holds one move only, as each call overwrites the last copy. ExecuteGameLogic calls it before the
// piece is put on the cell, so the copy still has that piece in the tray.
void BoardModeUI::SaveCurrentData() {
    before_Combo = _currentCombo;
    before_Score = _currentScore;
    before_MaxScore = MaxScore();
    for (DragBlock* block : _dragBlockItems) block->SaveBeforeRingData();
    for (ChessesItem* item : _mapsList) item->SaveBeforeRingData();
}

void BoardModeUI::LoadBeforeData() {
    // The undone move's cells still to break would hide the rings the undo brings back.
    host::Sequencer& sequences = host::Host::Current().Sequences();
    for (host::SequenceHandle chain : _breakChains) sequences.Stop(chain);
    _breakChains.clear();
    _currentCombo = before_Combo;
    _currentScore = before_Score;
    Data().SetCurrentCombo(_currentCombo);
    Data().SetCurrentScore(_currentScore);
    // The best score goes back too, so a record set by the undone move does not stay.
    SetMaxScore(before_MaxScore);
    for (DragBlock* block : _dragBlockItems) block->LoadBeforeRingData();
    for (ChessesItem* item : _mapsList) item->LoadBeforeRingData();
    // Comes last, when every restored value is in place.
    RefreshUIInfo();
}

void BoardModeUI::SetBackSpaceNum() {
    if (Txt_RollBackBtn_RollBackCount) {
        Txt_RollBackBtn_RollBackCount->SetText(std::to_string(_currentBackSpaceCount));
    }
}

// With undos left the button shows their number, with none it shows the video mark instead. Hiding
// the button leaves both as they were.
void BoardModeUI::SetBackSpaceBtnEnable(bool state) {
    if (state) {
        if (Txt_RollBackBtn_RollBackCount) {
            Txt_RollBackBtn_RollBackCount->GetNode().SetActive(_currentBackSpaceCount > 0);
        }
        if (Gobj_Video) Gobj_Video->SetActive(_currentBackSpaceCount <= 0);
    }
    if (Btn_RollBackBtn) Btn_RollBackBtn->GetNode().SetActive(state);
}

void BoardModeUI::BtnEvnt_RollBackBtn() {
    if (Data().GetGameState() == GamePlayState::GameOver) return;
    SettlePlacements();  // the undo copy is of the board before the last resolved move
    if (_currentBackSpaceCount > 0) {
        UIManager::Instance().PlayScreenEffect();
        // The count is not part of the undo copy, so LoadBeforeData does not give back the undo
        // just spent.
        --_currentBackSpaceCount;
        LoadBeforeData();
        Data().SetBackSpacedCount(_currentBackSpaceCount);
        SetBackSpaceNum();
        // There is only one copy to go back to, so the button stays hidden until another move is
        // resolved or an undo is granted.
        SetBackSpaceBtnEnable(false);
        return;
    }
    // With no undo left the press asks for a video. Its reward returns through
    // PlayIncentivizedAdCallBack and ends in GrantUndo.
    RequestUndoVideo();
}

void BoardModeUI::RequestUndoVideo() {
    GameADManager::Instance()->ShowAwardVideo(_settings.rollBackScene);
}

void BoardModeUI::ListenerAdsCallBack() {
    GameADManager* ads = GameADManager::Instance();
    if (!ads) return;
    const GameADManager::AwardVideoListener handler =
        GameADManager::AwardVideoListener::Bind(this, &BoardModeUI::PlayIncentivizedAdCallBack);
    // Removing the handler before adding it keeps repeated calls from registering it twice, which
    // would grant two undos for one video.
    ads->RemoveAwardVideoListener(handler);
    ads->AddAwardVideoListener(handler);
}

// Outcomes go by placement: an undo video adds an undo (never during a game over), a revive
// video revives or ends the game, once: a watched video reports its reward and then its close,
// and the close must not end the game the reward revived.
void BoardModeUI::PlayIncentivizedAdCallBack(const std::string& type, bool state) {
    const bool over = Data().GetGameState() == GamePlayState::GameOver;
    if (type == _settings.reviveScene) {
        if (!over || !_reviveVideoShowing) return;
        // Cleared before acting, because the state alone cannot tell the reports apart: after a
        // reward the game is still GameOver while the cells explode, and a close arriving then
        // would end it.
        _reviveVideoShowing = false;
        if (state) {
            ReviveGame(host::Callback<>::Bind(this, &BoardModeUI::Revived));
        } else {
            PlayGameOver();
        }
        return;
    }
    if (type != _settings.rollBackScene && type != _settings.refreshScene)
        return;  // another mode's
    if (!state || over) return;
    RewardWatched(type);
}

// The placement's name is not used here: the undo and the refresh videos both give one undo.
void BoardModeUI::RewardWatched(const std::string&) {
    GrantUndo();
}

void BoardModeUI::GrantUndo() {
    // One more undo, offered at once; no more than a save keeps.
    _currentBackSpaceCount = std::min(_currentBackSpaceCount + 1, PlayerData::kMaxCount);
    SetBackSpaceNum();
    SetBackSpaceBtnEnable(true);
    Data().SetBackSpacedCount(_currentBackSpaceCount);
}

void BoardModeUI::BtnEvnt_RefreshGameBtn() {
    HintManager::Instance().ResetTheGame(
        host::Callback<>::Bind(this, &BoardModeUI::ResetGameConfirmed));
}

void BoardModeUI::ResetGameConfirmed() {
    // Every third confirmed reset shows an advert: the count goes 1, 2, then 3 passes the test and
    // returns to 0. The game is reset either way.
    if (++resetGame > 2) {
        GameADManager::Instance()->ShowInterstitial(_settings.resetScene);
        resetGame = 0;
    }
    ResetGame();
}

void BoardModeUI::BtnEvnt_BackBtn() {
    UIManager::Instance().CloseGameUI(_settings.name, {});
    Main::Instance()->ChangeState("MenuState");
    GameADManager::Instance()->ShowInterstitial(Facts().backPlacement);
}

// Score and combo are not written here, because ChangeScore and ChangeComboNum store them as they
// change.
void BoardModeUI::SaveData() {
    // A save never holds a move placed but not resolved: its line would stay and its points
    // be lost at the next start.
    SettlePlacements();
    PlayerData& data = Data();
    data.SaveMapsInfo(_maps);
    data.SaveBlockInfo(_dragBlockItems);
}
