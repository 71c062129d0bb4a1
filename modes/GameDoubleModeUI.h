// GameDoubleModeUI: the Double mode's screen, a diamond of thirteen cells on a 5 x 5 grid.
#pragma once

#include "modes/GameDoubleModeUIBase.h"
#include "persistence/ModeFacts.h"

// The Double mode: a diamond of thirteen cells on a 5 x 5 grid, each taking a small and a middle
// ring only; lines of three to five cells.
class GameDoubleModeUI : public GameDoubleModeUIBase {
  public:
    static constexpr const char* NAME = ModeFacts::BoardOf(::GameMode::Double).screen;
    static const ModeSettings& Double();

    GameDoubleModeUI() : GameDoubleModeUIBase(Double()) {}
};
