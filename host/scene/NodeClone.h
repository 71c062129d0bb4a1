// CloneNode: copies a node and its subtree; CloneMap points references at the copies.
#pragma once

#include <unordered_map>

#include "host/scene/Component.h"
#include "host/scene/Node.h"

namespace host {

// Copies `source` and everything below it as the last child of `parent`: names, activity,
// layers, rect transforms (kept as local values, so the copy sits in `parent` as the source sat
// in its own parent) and every component whose kind can be copied (CloneSettings). A component
// that cannot be copied is left out, with a warning naming it. References held by the copied
// components into the copied subtree are pointed at the copies; others stay as they were.
// Creation hooks run over the finished copy, as for a template copy. Returns the copy's root.
Node* CloneNode(const Node& source, Node& parent);

// What CloneNode made of what: the originals of a copied subtree and their copies.
class CloneMap {
  public:
    // The copy of `original` if it lies in the copied subtree, else `original` itself.
    Node* Map(Node* original) const;
    template <class C>
    C* Map(C* original) const;

  private:
    friend Node* CloneNode(const Node& source, Node& parent);
    std::unordered_map<const Node*, Node*> nodes_;
    std::unordered_map<const Component*, Component*> components_;
};

template <class C>
C* CloneMap::Map(C* original) const {
    if (!original) return nullptr;
    auto it = components_.find(original);
    if (it == components_.end()) return original;
    return static_cast<C*>(it->second);
}

}  // namespace host
