// StateMachine: one current state, the one before it, and a global state beside them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "frame/State.h"
#include "host/core/TypeName.h"

// One current state, the one before it, and a global state updated beside it every frame.
class StateMachine {
  public:
    void Initialize();
    void Uninitialize() {}

    template <class T>
    State* AddState();
    // Stores `state` under `name` unless the name is taken; answers the argument either way.
    std::shared_ptr<State> AddState(const std::string& name, std::shared_ptr<State> state);
    template <class T>
    void RemoveState();
    State* FindState(const std::string& name) const;

    bool ChangeState(State* newState);
    bool ChangeState(const std::string& name) { return ChangeState(FindState(name)); }
    bool SetCurrentState(const std::string& name) { return ChangeState(name); }
    bool RevertToPreviousState() { return ChangeState(_previousState); }
    void SetGlobalStateState(const std::string& name);
    void GlobalStateEnter();
    void Update();

    State* CurrentState() const { return _currentState; }
    State* GlobalState() const { return _globalState; }
    State* PreviousState() const { return _previousState; }

  private:
    // A removed state is named by no pointer any more: Update must not reach it.
    void Forget(const State* state);

    State* _currentState = nullptr;
    State* _previousState = nullptr;
    State* _globalState = nullptr;
    std::map<std::string, std::shared_ptr<State>> _states;
};

template <class T>
State* StateMachine::AddState() {
    const std::string key = host::SimpleTypeName<T>();
    if (State* existing = FindState(key)) return existing;
    auto state = std::make_shared<T>();
    state->Create();
    _states[key] = state;
    return state.get();
}

template <class T>
void StateMachine::RemoveState() {
    auto it = _states.find(host::SimpleTypeName<T>());
    if (it == _states.end()) return;
    it->second->Destory();
    Forget(it->second.get());
    _states.erase(it);
}
