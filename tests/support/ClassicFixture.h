#pragma once

#include <string>

#include "modes/GameClassicModeUI.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// The running game with a fresh board game on screen, Classic unless told otherwise.
class ClassicFixture : public GameFixture {
  protected:
    // `mode` as the desktop's --start takes it; `screen` the name of its board screen.
    BoardModeUI& StartBoard(const char* mode, const char* screen) {
        Step(1);
        Ui().CloseGameUI("GDPRUI");  // the consent screen would take the touches
        std::string error;
        EXPECT_TRUE(StartGameInMode(mode, error)) << error;
        Step(40);
        auto* board = Ui().FindScreenAs<BoardModeUI>(screen);
        EXPECT_NE(board, nullptr);
        return *board;
    }
    GameClassicModeUI& StartClassic() {
        return static_cast<GameClassicModeUI&>(StartBoard("classic", GameClassicModeUI::NAME));
    }
};

}  // namespace testing_support
