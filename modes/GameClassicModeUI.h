// GameClassicModeUI: the Classic mode's screen, the board modes' rules loop on a 3 x 3 board.
#pragma once

#include "modes/GameClassicModeUIBase.h"
#include "persistence/ModeFacts.h"

// The Classic mode: a 3 x 3 board, pieces of up to three ring sizes.
class GameClassicModeUI : public GameClassicModeUIBase {
  public:
    static constexpr const char* NAME = ModeFacts::BoardOf(::GameMode::Classic).screen;
    static const ModeSettings& Classic();

    GameClassicModeUI() : GameClassicModeUIBase(Classic()) {}
};
