// MonoSingleton: a manager that is a component on a scene node, reached through Instance().
#pragma once

#include <typeindex>
#include <typeinfo>

#include "host/core/TypeName.h"
#include "host/runtime/Host.h"

// Instance()'s search, one for every manager type: the type's own steps are `find` (a live one
// in the scene), `init` and `make` (a new one on the node given).
host::Component* FindOrMakeManager(const std::type_info& type, host::Component* (*find)(),
                                   void (*init)(host::Component&), void (*make)(host::Node& main));

// A manager that is a component on a scene node, reached through Instance().
//
// Instance() answers the registered instance. Without one it looks for a live T in the scene;
// failing that it makes a node named after T under "Main" and puts a new T on it. Whatever it
// found or made is registered and initialised. It answers none (nullptr) only when there is no T
// and no "Main" to hang one on. A T created any other way registers itself if none is registered
// yet. The registration ends when the application quits or the component is destroyed.
//
// Derived classes that override OnCreated, OnQuit or OnDestroyed call these versions first.
template <class T>
class MonoSingleton : public host::Component {
  public:
    static T* Instance() {
        return static_cast<T*>(FindOrMakeManager(
            typeid(T),
            []() -> host::Component* {
                return host::Host::Current().GetScene().template FindComponent<T>();
            },
            [](host::Component& found) { static_cast<T&>(found).Init(); },
            [](host::Node& main) {
                // registers and initialises itself in OnCreated
                main.CreateChild(host::FullTypeName<T>())->template AddComponent<T>();
            }));
    }

    virtual void Init() {}

  protected:
    void OnCreated() override {
        auto& registry = GetHost().GetSingletons();
        if (registry.Registered(typeid(T))) return;
        registry.Register(typeid(T), this);
        Init();
    }
    void OnQuit() override { GetHost().GetSingletons().Unregister(typeid(T)); }
    void OnDestroyed() override { GetHost().GetSingletons().UnregisterIf(typeid(T), this); }
};
