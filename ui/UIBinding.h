// BindComponent and BindNode: how screens' bindings find their nodes and components.
#pragma once

#include <string>

#include "host/runtime/Host.h"
#include "host/scene/Node.h"

// How binding classes resolve their fields: the component of type T on the node at `path`
// below the root. A template without it is a template error, reported with the screen's name.
template <class T>
T* BindComponent(host::Node* root, const char* screen, const char* path) {
    host::Node* node = root ? root->Find(path) : nullptr;
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found) {
        host::Host::Current().GetLog().Error(std::string(screen) + ": the template has no " +
                                                 host::SimpleTypeName<T>() + " at \"" + path + "\"",
                                             "Zuq");
    }
    return found;
}

inline host::Node* BindNode(host::Node* root, const char* screen, const char* path) {
    host::Node* node = root ? root->Find(path) : nullptr;
    if (!node) {
        host::Host::Current().GetLog().Error(
            std::string(screen) + ": the template has no node at \"" + path + "\"", "Zuq");
    }
    return node;
}
