#pragma once

#include <string>

#include "modes/GameClassicModeUI.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

// The running game with a fresh Classic game on screen.
class ClassicFixture : public GameFixture {
  protected:
    GameClassicModeUI& StartClassic() {
        Step(1);
        Ui().CloseGameUI("GDPRUI");  // the consent screen would take the touches
        std::string error;
        EXPECT_TRUE(StartGameInMode("classic", error)) << error;
        Step(40);
        auto* screen = dynamic_cast<GameClassicModeUI*>(Ui().FindScreen("GameClassicModeUI"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
};

}  // namespace testing_support
