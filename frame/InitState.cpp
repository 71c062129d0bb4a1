// The first state: player data, the ad layer, then the game or the menu (InitState.h).
#include "frame/InitState.h"

#include "ads/GameADManager.h"
#include "frame/Main.h"
#include "persistence/PlayerData.h"

void InitState::Enter() {
    LoadGameData();
    GameADManager::Instance()->Initialize();
    if (PlayerData::Instance()->GetGameState() == GamePlayState::Playing) {
        Main::Instance()->ChangeState("GameState");
    } else {
        Main::Instance()->ChangeState("MenuState");
    }
}

void InitState::LoadGameData() {
    PlayerData::Instance()->LoadData();
}
