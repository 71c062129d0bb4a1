// The game state: the selected mode's screen, the banner, its music, and the back key.
#include "frame/GameState.h"

#include "ads/GameADManager.h"
#include "frame/Main.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "ui/GameOverUI.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIManager.h"

namespace {
// The screen of that name while it is showing, if it is of that class.
template <class T>
T* ShowingScreen(const char* name) {
    UIManager& ui = UIManager::Instance();
    return ui.IsTheUIShowing(name) ? ui.FindScreenAs<T>(name) : nullptr;
}
}  // namespace

void GameState::Enter() {
    GameADManager::Instance()->ShowBanner();
    SoundManager::Instance()->PlayerBG("GameBgm");
    EnterGame();
}

void GameState::EnterGame() {
    // Every mode keeps its own game (the player data puts a mode's game aside when another is
    // selected), so entering a mode after another goes on with its own game, if it has one.
    const ::GameMode mode = PlayerData::Instance()->GetGameMode();
    // A mode started straight from another one's board (the desktop's --start over a resumed
    // game) takes the screen: the board left behind would lie under it, still taking touches.
    UIManager& ui = UIManager::Instance();
    const std::string left = ModeFacts::BoardOf(currentGameMode).screen;
    const std::string entered = ModeFacts::BoardOf(mode).screen;
    if (left != entered && ui.IsTheUIShowing(left)) ui.CloseGameUI(left, {});
    currentGameMode = mode;
    ui.ShowGameUI(entered, {});
}

void GameState::Update() {
    if (!host::Host::Current().KeyReleasedThisFrame(host::kKeyBack)) return;
    if (GameADManager::Instance()->FullScreenAdUp()) return;  // the key is the ad's
    UIManager& ui = UIManager::Instance();
    for (const char* panel : {"HintMessageBoxUI", "HowToPlayUI"}) {
        if (ui.IsTheUIShowing(panel)) {
            ui.CloseGameUI(panel, {});
            return;
        }
    }
    // The revive offer is declined as its background would decline it, on the board; it is
    // never left open over the menu.
    if (auto* offer = ShowingScreen<MessageBoxUI>(MessageBoxUI::NAME)) {
        offer->Decline();
        return;
    }
    // The result's own exit: a new game follows, never the ended one left on the board.
    if (auto* result = ShowingScreen<GameOverUI>(GameOverUI::NAME)) {
        ui.CloseGameUI("GameModeUI", {});
        result->BtnEvnt_Back();
        return;
    }
    if (ui.IsTheUIShowing("GameModeUI")) ui.CloseGameUI("GameModeUI", {});
    ExitGame();
    Main::Instance()->ChangeState("MenuState");
}

void GameState::ExitGame() {
    UIManager::Instance().CloseGameUI(ModeFacts::BoardOf(currentGameMode).screen, {});
}
