// Main, the entry component; starting a mode, mode selection, building the game's scene.
#pragma once

#include <string>

#include "frame/MonoSingleton.h"
#include "frame/StateMachine.h"

// The entry component on the node "Main": prepares the host, starts the managers in order and
// runs the state machine. Each frame it ticks the scheduler and then the states.
class Main : public MonoSingleton<Main> {
  public:
    bool ChangeState(const std::string& name) { return _stateMachine.ChangeState(name); }
    void InitGameState();
    void UnInitGmaeState();
    void Initialize();
    void OnDestory() {}
    void QuitGame() {}
    void Uninitialize() {}

    StateMachine& GetStateMachine() { return _stateMachine; }

  protected:
    void OnCreated() override;
    void OnFirstFrame() override { Initialize(); }
    void OnFrame() override;
    void OnAppPause(bool isPause) override;

  private:
    StateMachine _stateMachine;
};

// What the menu's Start button does, for a mode named "classic", "double", "onering" or "time":
// the mode is selected, a fresh game is asked for and the game state begins. Call it once the
// game has run its first frame. False, with `error` set, for an unknown name and once the game
// has quit.
bool StartGameInMode(const std::string& mode, std::string& error);
// Whether StartGameInMode knows the name, before any game runs (command lines).
bool IsStartModeName(const std::string& mode);
// The names it knows, for messages: "classic, double, onering or time".
std::string StartModeNames();
// Opens the mode-selection panel over whatever is shown. Call it once the game has run its
// first frame; false, with `error` set, before that.
bool ShowModeSelection(std::string& error);

// Makes every component type templates may name known to the host.
void RegisterComponentTypes(host::Host& host);
// "/UIRoot" with its three canvases (bottom, middle, top, stretched over the screen) and the
// UI camera.
void BuildUIRoot(host::Host& host);
// Builds the scene the game starts in: the component types, "/UIRoot" and "Main" with its entry
// component.
void BuildGameScene(host::Host& host);
