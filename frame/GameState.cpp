#include "frame/GameState.h"

#include "ads/GameADManager.h"
#include "frame/Main.h"
#include "frame/SoundManager.h"
#include "host/Host.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

std::string GameState::ScreenNameOf(::GameMode mode) {
    switch (mode) {
        case ::GameMode::Double:
            return "GameDoubleModeUI";
        case ::GameMode::OneRing:
            return "GameOneRingModeUI";
        case ::GameMode::Time:
            return "GameTimeModeUI";
        default:
            return "GameClassicModeUI";
    }
}

void GameState::Enter() {
    GameADManager::Instance()->ShowBanner();
    SoundManager::Instance()->PlayerBG("GameBgm");
    EnterGame();
}

void GameState::EnterGame() {
    // Every mode keeps its own game (the player data puts a mode's game aside when another is
    // selected), so entering a mode after another goes on with its own game, if it has one.
    currentGameMode = PlayerData::Instance()->GetGameMode();
    UIManager::Instance().ShowGameUI(ScreenNameOf(currentGameMode), {});
}

void GameState::Update() {
    if (!host::Host::Current().KeyReleasedThisFrame(host::kKeyBack)) return;
    if (GameADManager::Instance()->FullScreenAdUp()) return;  // the key is the ad's
    UIManager& ui = UIManager::Instance();
    if (ui.IsTheUIShowing("HintMessageBoxUI")) {
        ui.CloseGameUI("HintMessageBoxUI", {});
        return;
    }
    if (ui.IsTheUIShowing("GameOverUI") || ui.IsTheUIShowing("GameModeUI")) {
        ui.CloseGameUI("GameOverUI", {});
        ui.CloseGameUI("GameModeUI", {});
    }
    ExitGame();
    Main::Instance()->ChangeState("MenuState");
}

void GameState::ExitGame() {
    UIManager::Instance().CloseGameUI(ScreenNameOf(currentGameMode), {});
}
