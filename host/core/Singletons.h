// Singletons: the managers of one running host, plain ones and registered components.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace host {

class Component;

// The managers of one running host. Plain singletons are created on first use and destroyed with
// the host, newest first; component singletons are only registered here (their nodes own them).
class Singletons {
  public:
    Singletons() = default;
    Singletons(const Singletons&) = delete;
    Singletons& operator=(const Singletons&) = delete;
    ~Singletons() { Clear(); }

    template <class T>
    T& Plain() {
        const std::type_index key(typeid(T));
        auto it = plain_.find(key);
        if (it != plain_.end()) return *static_cast<T*>(it->second);
        auto holder = std::make_unique<Holder<T>>();
        T* raw = &holder->value;
        plain_[key] = raw;
        order_.push_back(std::move(holder));
        return *raw;
    }

    Component* Registered(std::type_index key) const {
        auto it = components_.find(key);
        return it == components_.end() ? nullptr : it->second;
    }
    void Register(std::type_index key, Component* c) { components_[key] = c; }
    void Unregister(std::type_index key) { components_.erase(key); }
    // Drops a registration only if it is still this component's.
    void UnregisterIf(std::type_index key, const Component* c) {
        auto it = components_.find(key);
        if (it != components_.end() && it->second == c) components_.erase(it);
    }
    void UnregisterAllComponents() { components_.clear(); }

    void Clear() {
        components_.clear();
        while (!order_.empty()) order_.pop_back();
        plain_.clear();
    }

  private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        T value;
    };

    std::unordered_map<std::type_index, void*> plain_;
    std::vector<std::unique_ptr<HolderBase>> order_;
    std::unordered_map<std::type_index, Component*> components_;
};

}  // namespace host
