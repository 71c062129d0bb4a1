// GameState: the state while a game is up.
#pragma once

#include <string>

#include "board/GameMode.h"
#include "frame/State.h"

// A game is up: the screen of the selected mode. The back key closes overlays first, then leaves
// to the menu.
class GameState : public State {
  public:
    static const char* StateName() { return "GameState"; }
    void Enter() override;
    void Update() override;

    ::GameMode CurrentGameMode() const { return currentGameMode; }

  private:
    void EnterGame();
    void ExitGame();

    ::GameMode currentGameMode = ::GameMode::None;
};
