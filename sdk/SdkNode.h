// SdkNode: the component on the kept-alive root node an SDK of ours runs from.
#pragma once

#include <string>

#include "host/runtime/Host.h"

namespace sdk {

// The component of type T on the root node `name`, the node an SDK of ours ticks and shows
// itself from: made on first use and kept alive across scene changes. None once the app quits.
template <class T>
T* SdkNode(host::Host& h, const std::string& name) {
    if (host::Node* node = h.GetScene().Find("/" + name)) {
        if (T* c = node->GetComponent<T>()) return c;
    }
    if (h.HasQuit()) return nullptr;
    host::Node* node = h.GetScene().CreateRoot(name);
    node->SetKeepAlive(true);
    return &node->AddComponent<T>();
}

}  // namespace sdk
