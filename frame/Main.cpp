// Main's set-up, states, frame and resume ad; starting a mode, mode selection, the game's scene.
#include "frame/Main.h"

#include "ads/AnalyticsManager.h"
#include "ads/AttributionManager.h"
#include "ads/GameADManager.h"
#include "effects/ScreenWave.h"
#include "frame/ConfigManager.h"
#include "frame/GameComponents.h"
#include "frame/GameState.h"
#include "frame/GlobalState.h"
#include "frame/InitState.h"
#include "frame/MenuState.h"
#include "frame/MessageCenter.h"
#include "frame/Scheduler.h"
#include "frame/SoundManager.h"
#include "host/runtime/HostEffects.h"
#include "host/runtime/HostWidgets.h"
#include "host/runtime/WindowFit.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

void Main::OnCreated() {
    MonoSingleton<Main>::OnCreated();
    GetNode().SetKeepAlive(true);
    // Looked up by path, so "/UIRoot" has to exist before Main is created; if it does not, the
    // flag is simply not set.
    if (host::Node* uiRoot = GetNode().GetScene().Find("/UIRoot")) uiRoot->SetKeepAlive(true);
}

void Main::InitGameState() {
    _stateMachine.AddState<InitState>();
    _stateMachine.AddState<MenuState>();
    _stateMachine.AddState<GameState>();
    _stateMachine.AddState<GlobalState>();
}

// Mirrors InitGameState: a state added there needs its removal here.
void Main::UnInitGmaeState() {
    _stateMachine.RemoveState<InitState>();
    _stateMachine.RemoveState<MenuState>();
    _stateMachine.RemoveState<GameState>();
    _stateMachine.RemoveState<GlobalState>();
}

void Main::Initialize() {
    host::Host& h = GetHost();
    h.SetTargetFrameRate(60);
    h.SetMultiTouchEnabled(false);
    h.SetScreenNeverSleeps(true);
    InitGameState();
    AttributionManager::Instance()->Initialize();
    SoundManager::Instance()->Initialize();
    MessageCenter::Instance().Initialize();
    UIManager::Instance().Initialize();
    AnalyticsManager::Instance()->Initialize();
    ConfigManager::Instance().LoadConfig();
    // InitState comes after the managers and the config, because its Enter moves straight on to
    // the game or the menu, and MenuState uses UIManager and SoundManager. The ad manager is not
    // started here; InitState does that once the player data is loaded.
    ChangeState(InitState::StateName());
    _stateMachine.SetGlobalStateState(GlobalState::StateName());
}

void Main::OnFrame() {
    Scheduler::Instance().Update();
    _stateMachine.Update();
}

void Main::OnAppPause(bool isPause) {
    if (isPause) return;  // the player data saves itself on pause
    GameADManager* ads = GameADManager::Instance();
    // Coming back from one of our own full-screen ads is no return to the app.
    if (!ads->isOpenAd() && !ads->ResumeFollowsOwnAd()) ads->ShowInterstitial("BackHome");
}

std::string StartModeNames() {
    std::string names;
    for (std::size_t i = 0; i < kModeFacts.size(); ++i) {
        if (i > 0) names += i + 1 < kModeFacts.size() ? ", " : " or ";
        names += kModeFacts[i].startName;
    }
    return names;
}

bool IsStartModeName(const std::string& mode) {
    return ModeFacts::FindByStartName(mode) != nullptr;
}

bool StartGameInMode(const std::string& mode, std::string& error) {
    if (const ModeFacts* facts = ModeFacts::FindByStartName(mode)) {
        const ::GameMode value = facts->mode;
        Main* main = Main::Instance();
        PlayerData* data = PlayerData::Instance();
        if (!main || !data) {
            error = "the game has not started";
            return false;
        }
        // The managers a game state needs have gone with the quit.
        if (main->GetHost().HasQuit()) {
            error = "the game has quit";
            return false;
        }
        UIManager::Instance().CloseGameUI("MenuUI", {});
        // As the menu's Start: the mode's running game goes on (a game of another mode is put
        // aside with its mode), else a new one begins.
        data->SetGameMode(value);
        if (data->GetGameState() == GamePlayState::Playing) {
            main->GetHost().GetLog().Info("start: the running game of this mode goes on");
        } else {
            data->SetGameState(GamePlayState::Ready);
        }
        main->ChangeState("GameState");
        return true;
    }
    error = "unknown mode '" + mode + "' (" + StartModeNames() + ")";
    return false;
}

bool ShowModeSelection(std::string& error) {
    // A Main alone is not enough: the call is also refused while UIManager has no top canvas.
    if (!Main::Instance() || !UIManager::Instance().TopCanvas()) {
        error = "the game has not started";
        return false;
    }
    UIManager::Instance().ShowGameUI("GameModeUI", {});
    return true;
}

void RegisterComponentTypes(host::Host& h) {
    host::RegisterHostWidgets(h.Components());
    host::RegisterHostEffects(h.Components());
    RegisterGameComponents(h.Components());
}

void BuildUIRoot(host::Host& h) {
    // The root covers the whole window; the canvases are the layout column in its middle, 576
    // units wide and the window's whole height.
    host::Node* uiRoot = h.GetScene().CreateRoot("UIRoot");
    uiRoot->AddComponent<host::ScreenFit>();
    uiRoot->SetSizeDelta(h.CanvasSize());
    for (const char* name : {"BottomCanvas", "MiddleCanvas", "TopCanvas"}) {
        host::Node* canvas = uiRoot->CreateChild(name);
        canvas->SetAnchors({0.5f, 0}, {0.5f, 1});
        canvas->SetSizeDelta({host::kCanvasWidth, 0});
    }
    uiRoot->CreateChild("UICamera")->AddComponent<ScreenWave>();
}

// The order matters: component types are registered before any node uses them, and "/UIRoot" is
// built before Main, whose OnCreated looks for it.
void BuildGameScene(host::Host& h) {
    RegisterComponentTypes(h);
    BuildUIRoot(h);
    h.GetScene().CreateRoot("Main")->AddComponent<Main>();
}
