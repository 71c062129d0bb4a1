// MenuState: the state while the menu is up.
#pragma once

#include "frame/MessageInfo.h"
#include "frame/State.h"

// The menu is up. The back key closes mode selection, or else asks whether to leave the game.
class MenuState : public State {
  public:
    static const char* StateName() { return "MenuState"; }
    MenuState();
    void Enter() override;
    void Update() override;
    void Exit() override;

    int ExitGameCount() const { return exitGameCount; }

  private:
    int exitGameCount = 0;
    MessageInfo exitInfo;
};
