// GameOneRingModeUI: the OneRing mode's screen, the Classic board with a tray-refresh button.
#pragma once

#include <string>

#include "modes/GameOneRingModeUIBase.h"
#include "persistence/ModeFacts.h"

// The OneRing mode: the Classic board with a tray-refresh button, five free refreshes a game
// and one more for each watched refresh video.
class GameOneRingModeUI : public GameOneRingModeUIBase {
  public:
    static constexpr const char* NAME = ModeFacts::BoardOf(::GameMode::OneRing).screen;
    static constexpr int FREE_REFRESHES = 5;
    static const ModeSettings& OneRing();

    GameOneRingModeUI() : GameOneRingModeUIBase(OneRing()) {}

    void OnInitialize(host::Node* uiRoot) override;
    void BtnEvnt_RefreshBtn();
    void RefreshRecoryCount();
    int RecoveryCount() const { return _currentRecoveryCount; }

  protected:
    void StartModeGame() override;
    void RestoreModeGame() override;
    void RefreshModeInfo() override { RefreshRecoryCount(); }
    void RequestUndoVideo() override;
    void RewardWatched(const std::string& type) override;

  private:
    void SetRecoveryCount(int count);

    int _currentRecoveryCount = FREE_REFRESHES;
    // Which button asked for the last video: true the undo, false the refresh.
    bool isRecoveryAds = false;
};
