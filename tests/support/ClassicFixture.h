#pragma once

#include <string>

#include "modes/GameClassicModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// The running game with a fresh board game on screen, Classic unless told otherwise.
class ClassicFixture : public GameFixture {
  protected:
    // `mode` as the desktop's --start takes it; `screen` the name of its board screen.
    BoardModeUI& StartBoard(const char* mode, const char* screen) {
        StartMode(mode);
        auto* board = Ui().FindScreenAs<BoardModeUI>(screen);
        EXPECT_NE(board, nullptr);
        return *board;
    }
    // A fresh time trial on screen; none when it did not open.
    GameTimeModeUI* StartTimeTrial() {
        StartMode("time");
        return Ui().FindScreenAs<GameTimeModeUI>(GameTimeModeUI::NAME);
    }
    GameClassicModeUI& StartClassic() {
        return static_cast<GameClassicModeUI&>(StartBoard("classic", GameClassicModeUI::NAME));
    }

  private:
    void StartMode(const char* mode) {
        Step(1);
        Ui().CloseGameUI("GDPRUI");  // the consent screen would take the touches
        std::string error;
        EXPECT_TRUE(StartGameInMode(mode, error)) << error;
        Step(40);
    }
};

}  // namespace testing_support
