// State: a state of the game's top-level state machine.
#pragma once

// A state of the game's top-level state machine. Every hook does nothing unless a state says
// otherwise. A state's name (its StateName) is its class name.
class State {
  public:
    virtual ~State() = default;
    virtual void Create() {}
    virtual void Destory() {}
    virtual void Enter() {}
    virtual void Update() {}
    virtual void Exit() {}
};
