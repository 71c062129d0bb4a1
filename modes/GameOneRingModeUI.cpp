// The OneRing mode's settings, its tray refreshes, and its undo and refresh videos.
#include "modes/GameOneRingModeUI.h"

#include "ads/GameADManager.h"
#include "modes/GameClassicModeUI.h"
#include "persistence/PlayerData.h"

const ModeSettings& GameOneRingModeUI::OneRing() {
    static const ModeSettings settings = [] {
        // Classic's board, rings and line effects; OneRing states only what differs.
        ModeSettings s = GameClassicModeUI::Classic();
        s.name = NAME;
        s.mode = ::GameMode::OneRing;
        s.openClip = "OpenOneRingModeUI";
        s.closeClip = "CloseOneRingModeUI";
        s.closeClipMinimum = 0.733f;
        s.blockPath = "BottomObj/BlockObj";
        s.blockPos = {0, 159};
        s.blockRestorePos = {0, 109};
        s.resetCountOnShow = 0;
        s.rollBackScene = "OneRingRollBack";
        s.reviveScene = "OneRingRevive";
        s.refreshScene = "OneRingRefresh";
        return s;
    }();
    return settings;
}

void GameOneRingModeUI::OnInitialize(host::Node* uiRoot) {
    // The base binds Btn_RefreshBtn, so it has to run before the null test and the listener below.
    GameOneRingModeUIBase::OnInitialize(uiRoot);
    if (Btn_RefreshBtn) {
        Btn_RefreshBtn->AddClickListener(
            host::Callback<>::Bind(this, &GameOneRingModeUI::BtnEvnt_RefreshBtn));
    }
}

void GameOneRingModeUI::SetRecoveryCount(int count) {
    _currentRecoveryCount = count;
    Data().SetRecoryCount(count);
}

void GameOneRingModeUI::StartModeGame() {
    SetRecoveryCount(FREE_REFRESHES);
}

void GameOneRingModeUI::RestoreModeGame() {
    _currentRecoveryCount = Data().GetRecoryCount();
}

void GameOneRingModeUI::BtnEvnt_RefreshBtn() {
    if (Data().GetGameState() == GamePlayState::GameOver) return;
    if (_currentRecoveryCount > 0) {
        SetRecoveryCount(_currentRecoveryCount - 1);
        RefreshRecoryCount();
        // A piece still gliding has its move resolved first: the new tray follows it.
        SettlePlacements();
        SpawnBlock(0);
        // The undo copy holds the tray from before the last placement: an undo now would
        // throw the refresh away. It is offered again after the next placement.
        SetBackSpaceBtnEnable(false);
        return;
    }
    GameADManager* ads = GameADManager::Instance();
    if (ads && ads->HaveRewardState()) {
        ads->ShowAwardVideo(_settings.refreshScene);
        isRecoveryAds = false;
    }
}

void GameOneRingModeUI::RefreshRecoryCount() {
    // At 1 the button shows the number, at 0 the video image takes its place.
    const bool none = _currentRecoveryCount <= 0;
    if (Gobj_RefreshVideoImg) Gobj_RefreshVideoImg->SetActive(none);
    if (Txt_RefreshBtn_RefreshCount) {
        Txt_RefreshBtn_RefreshCount->GetNode().SetActive(!none);
        Txt_RefreshBtn_RefreshCount->SetText(std::to_string(Data().GetRecoryCount()));
    }
}

void GameOneRingModeUI::RequestUndoVideo() {
    GameADManager* ads = GameADManager::Instance();
    if (ads && ads->HaveRewardState()) {
        ads->ShowAwardVideo(_settings.rollBackScene);
        isRecoveryAds = true;
    }
}

void GameOneRingModeUI::RewardWatched(const std::string&) {
    if (isRecoveryAds && _currentBackSpaceCount <= 1) {
        GrantUndo();
    } else if (_currentRecoveryCount <= 1) {
        // With no refresh left, a watched video brings the count to 1 and the button shows a
        // number again; at 2 or more nothing is added.
        SetRecoveryCount(_currentRecoveryCount + 1);
        RefreshRecoryCount();
    }
}
