// Adding, finding and changing states, and updating them with the global one.
#include "frame/StateMachine.h"

#include "host/runtime/Host.h"

// The three pointers do not own their states, so they are cleared along with the map that does. No
// Exit or Destory hook runs here.
void StateMachine::Initialize() {
    _currentState = _previousState = _globalState = nullptr;
    _states.clear();
}

std::shared_ptr<State> StateMachine::AddState(const std::string& name,
                                              std::shared_ptr<State> state) {
    if (!state || _states.count(name)) return state;
    _states[name] = state;
    // The state is stored first, so its Create can already find it by name.
    state->Create();
    return state;
}

void StateMachine::Forget(const State* state) {
    for (State** ref : {&_currentState, &_previousState, &_globalState}) {
        if (*ref == state) *ref = nullptr;
    }
}

State* StateMachine::FindState(const std::string& name) const {
    auto it = _states.find(name);
    return it == _states.end() ? nullptr : it->second.get();
}

// A null state is logged and leaves the current one running. Otherwise Exit of the old state comes
// before Enter of the new, and changing to the current state runs both on it.
bool StateMachine::ChangeState(State* newState) {
    if (!newState) {
        host::Host::Current().GetLog().Error("状态不存在");
        return false;
    }
    if (_currentState) {
        _currentState->Exit();
        _previousState = _currentState;
    }
    _currentState = newState;
    // Enter may change state itself; that inner change stands.
    _currentState->Enter();
    return true;
}

void StateMachine::SetGlobalStateState(const std::string& name) {
    State* state = FindState(name);
    if (!state) return;
    _globalState = state;
    _globalState->Enter();
}

void StateMachine::GlobalStateEnter() {
    if (_globalState) _globalState->Enter();
}

void StateMachine::Update() {
    // The global state goes first, so a change it makes reaches the new current state in this same
    // call.
    if (_globalState) _globalState->Update();
    if (_currentState) _currentState->Update();
}
