// InitState: the game's first state.
#pragma once

#include "frame/State.h"

// The first state: loads the player data, starts the ad layer and moves on to the game when a
// game was running, else to the menu.
class InitState : public State {
  public:
    static const char* StateName() { return "InitState"; }
    void Enter() override;

  private:
    void LoadGameData();
};
