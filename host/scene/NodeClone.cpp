// Copying a node's subtree with its components and the references inside it (NodeClone.h).
#include "host/scene/NodeClone.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/core/Log.h"
#include "host/scene/HostServices.h"
#include "host/scene/Scene.h"

namespace host {

// Null is not in the map, so it comes back as null.
Node* CloneMap::Map(Node* original) const {
    auto it = nodes_.find(original);
    return it == nodes_.end() ? original : it->second;
}

namespace {

void CopyTransform(const Node& from, Node& to) {
    to.SetActive(from.ActiveSelf());
    to.SetLayer(from.Layer());
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
    to.SetRotation(from.Rotation());
    to.SetScale(from.Scale());
}

}  // namespace

Node* CloneNode(const Node& source, Node& parent) {
    Scene& scene = parent.GetScene();
    Log& log = scene.GetServices().GetLog();
    // Built off the tree, as a template copy is, so no hook sees a half-made copy.
    auto holder = std::make_unique<Node>(scene, "");
    holder->SetActive(false);
    CloneMap map;
    std::vector<std::pair<const Node*, Node*>> pairs;  // tree order
    std::vector<std::pair<const Node*, Node*>> stack{{&source, holder->CreateChild(source.Name())}};
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        CopyTransform(*from, *to);
        map.nodes_[from] = to;
        pairs.emplace_back(from, to);
        // Marks where this node's children start on the stack. Children B and C are pushed in that
        // order and then swapped, so B and everything below it are visited before C.
        const std::size_t firstChild = stack.size();
        for (std::size_t i = 0; i < from->ChildCount(); ++i) {
            const Node* child = from->ChildAt(i);
            // Skipping a node marked for destruction leaves out its whole subtree.
            if (child->IsDestroyed()) continue;
            stack.emplace_back(child, to->CreateChild(child->Name()));
        }
        // Children were made in order; visit them in order too.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(firstChild), stack.end());
    }
    std::vector<Component*> copies;
    for (const auto& [from, to] : pairs) {
        for (std::size_t i = 0; i < from->ComponentCount(); ++i) {
            const Component* original = from->ComponentAt(i);
            if (original->IsDestroyed()) continue;
            std::unique_ptr<Component> copy = original->CloneSettings();
            // A subclass that inherits its base's copy would come out as the base: leave it out.
            const Component* made = copy.get();
            if (!made || typeid(*made) != typeid(*original)) {
                log.Warning(
                    "CloneNode: " + from->Path() + ": " + original->Kind() + " is not copied",
                    "Scene");
                continue;
            }
            // Attached without its creation hook, so nothing runs while its references still point
            // at the originals.
            Component& attached = to->Attach(std::move(copy), original->Kind(), false);
            attached.SetEnabled(original->Enabled());
            map.components_[original] = &attached;
            copies.push_back(&attached);
        }
    }
    // A component may refer to one copied after it, so remapping waits until the map is complete.
    for (Component* copy : copies) copy->RemapClonedReferences(map);
    Node* root = pairs.front().second;
    // This must come before CompleteCreation, so that OnCreated sees the real ancestors. The
    // components still await creation, so the move enables none of them.
    root->SetParent(&parent);  // keeps the local values
    scene.CompleteCreation(*root);
    return root;
}

}  // namespace host
