// MonoSingleton: the search behind every manager's Instance() (MonoSingleton.h).
#include "frame/MonoSingleton.h"

host::Component* FindOrMakeManager(const std::type_info& type, host::Component* (*find)(),
                                   void (*init)(host::Component&), void (*make)(host::Node& main)) {
    if (!host::Host::HasCurrent()) return nullptr;
    host::Host& h = host::Host::Current();
    auto& registry = h.GetSingletons();
    if (auto* c = registry.Registered(type)) return c;
    if (host::Component* found = find()) {
        // Registered before init runs, so an Instance() call made inside init gets this object
        // instead of searching and initialising again.
        registry.Register(type, found);
        init(*found);
        return found;
    }
    host::Node* main = h.GetScene().Find("/Main");
    if (!main || h.HasQuit()) return nullptr;
    make(*main);
    // make returns nothing: the new component registers itself in OnCreated, and this lookup picks
    // it up.
    return registry.Registered(type);
}
