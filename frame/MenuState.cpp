// The menu state: the consent screen once, the menu, its music, and the back key.
#include "frame/MenuState.h"

#include "ads/GameADManager.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "persistence/PlayerData.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

MenuState::MenuState() {
    exitInfo.Title = 17;
    exitInfo.Info = 18;
    exitInfo.SureTxt = 19;
    exitInfo.CancelTxt = 20;
    exitInfo.Type = MessageBoxType::YesAndNo;
    // The player data is saved before the quit is asked for, so the save does not depend on what
    // shutdown does.
    exitInfo.SureAction = [] {
        PlayerData::Instance()->SaveData();
        host::Host::Current().Quit();
    };
}

void MenuState::Enter() {
    PlayerData& data = *PlayerData::Instance();
    if (data.IsOpenGDPR()) {
        GameADManager::Instance()->HideBanner();
    } else {
        UIManager::Instance().ShowGameUI("GDPRUI", {});
        // The flag is set and saved as soon as the screen is shown, without waiting for an answer,
        // so later entries take the banner branch.
        data.SetIsOpenGDPR(true);
        data.SaveOpenGDPR();
    }
    UIManager::Instance().ShowGameUI("MenuUI", {});
    SoundManager::Instance()->StopMusic("GameBgm");
    SoundManager::Instance()->PlayerBG("StartBgm");
}

void MenuState::Update() {
    if (!host::Host::Current().KeyReleasedThisFrame(host::kKeyBack)) return;
    if (GameADManager::Instance()->FullScreenAdUp()) return;  // the key is the ad's
    // A panel over the menu is closed first.
    for (const char* panel : {"GameModeUI", "HowToPlayUI"}) {
        if (UIManager::Instance().IsTheUIShowing(panel)) {
            UIManager::Instance().CloseGameUI(panel, {});
            // One key press closes one panel at most; the exit box needs another press once
            // neither panel is showing.
            return;
        }
    }
    HintManager::Instance().ShowMessageBox(exitInfo);
    ++exitGameCount;
    // The count is of exit boxes shown, not of exits, and Enter does not reset it: the 2nd, 4th
    // and 6th box bring an ad, the 1st and 3rd do not.
    if (exitGameCount % 2 == 0) GameADManager::Instance()->ShowInterstitial("Home");
}

void MenuState::Exit() {
    SoundManager::Instance()->StopMusic("StartBgm");
}
