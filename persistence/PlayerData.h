#pragma once

#include "board/GameMode.h"
#include "frame/MonoSingleton.h"

// The player's settings and progress. For now the values live in memory only; loading from and
// saving to the preference store arrives with the rest of the player data.
class PlayerData : public MonoSingleton<PlayerData> {
  public:
    void LoadData() {}
    void SaveData() {}
    void SaveOpenGDPR() {}

    ::GameMode GetGameMode() const { return _gameMode; }
    void SetGameMode(::GameMode mode) { _gameMode = mode; }
    GamePlayState GetGameState() const { return _gamePlayState; }
    void SetGameState(GamePlayState state) { _gamePlayState = state; }
    bool IsOpenGDPR() const { return _isOpenGDPR > 0; }
    void SetIsOpenGDPR(bool open) { _isOpenGDPR = open ? 1 : 0; }

  private:
    ::GameMode _gameMode = ::GameMode::Classic;
    GamePlayState _gamePlayState = GamePlayState::None;
    int _isOpenGDPR = 0;
};
