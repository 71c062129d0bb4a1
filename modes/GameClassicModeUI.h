#pragma once

#include "modes/GameClassicModeUIBase.h"

// The Classic mode: a 3 x 3 board, pieces of up to three ring sizes.
class GameClassicModeUI : public GameClassicModeUIBase {
  public:
    static constexpr const char* NAME = "GameClassicModeUI";
    static const ModeSettings& Classic();

    GameClassicModeUI() : GameClassicModeUIBase(Classic()) {}
};
