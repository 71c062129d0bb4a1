// MonoSingleton: a manager that is a component on a scene node, reached through Instance().
#pragma once

#include <typeindex>

#include "host/core/TypeName.h"
#include "host/runtime/Host.h"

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
        if (!host::Host::HasCurrent()) return nullptr;
        host::Host& h = host::Host::Current();
        auto& registry = h.GetSingletons();
        if (auto* c = registry.Registered(typeid(T))) return static_cast<T*>(c);
        if (T* found = h.GetScene().template FindComponent<T>()) {
            registry.Register(typeid(T), found);
            found->Init();
            return found;
        }
        host::Node* main = h.GetScene().Find("/Main");
        if (!main || h.HasQuit()) return nullptr;
        host::Node* node = main->CreateChild(host::FullTypeName<T>());
        node->AddComponent<T>();  // registers and initialises itself in OnCreated
        return static_cast<T*>(registry.Registered(typeid(T)));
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
