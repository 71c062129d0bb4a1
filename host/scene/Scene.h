// Scene: the tree of nodes, its frame phases and its deferred destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "host/core/Callback.h"
#include "host/scene/HitLists.h"
#include "host/scene/Node.h"

namespace host {

class Host;
class HostServices;

// The tree of nodes: owns the root nodes, hands out node ids, runs the component hooks of each
// frame phase and carries out deferred destruction.
class Scene {
  public:
    Scene(Host& host, HostServices& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Host& GetHost() const { return host_; }
    HostServices& GetServices() const { return services_; }

    Node* CreateRoot(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    Node* RootAt(std::size_t index) const;
    // "/A/B" or "A/B": the root named A, then its child B.
    Node* Find(std::string_view path) const;
    // The node with this id while it exists (destroyed nodes are gone after the frame's end).
    Node* FindById(uint64_t id) const;
    // The first component of type T on an active node, in tree order.
    template <class T>
    T* FindComponent() const;

    // The live colliders and touch targets, collected again only after the tree or a
    // component's liveness changed: what hit tests and raycasts walk.
    const HitLists& Hits() const;

    // Runs the creation hooks of the components added without them below `node` (a template
    // copy), in tree order, then enables what is active.
    void CompleteCreation(Node& node);

    // A scene change: destroys every root that is not kept alive.
    void Clear();

    // Keeps `node` out of the tree for reuse: no path, dump, draw list or frame phase reaches
    // it (its id still finds it). Its components are disabled, its sequences and tweens end, and
    // its components are put back to before their first frame, so that when SetParent takes it
    // back each goes through OnEnabled and OnFirstFrame again as a new copy's would. A destroyed
    // or already parked node stays as it is. Whoever parks a node destroys it when it is no longer
    // wanted (a scene change leaves it be); the host's end destroys what is left.
    void Park(Node& node);

    // Frame phases, called by the host in its documented order.
    void RunFirstFrames();
    void RunFixedSteps();
    void RunFrames();
    void BroadcastAppPause(bool paused);
    void BroadcastQuit();
    void FlushDestroyed();

    // Tears everything down at once (host shutdown): every component gets OnDisabled/OnDestroyed.
    void DestroyAll();

    // Called when a node leaves the frame, for sequences and tweens: `gone` when it is destroyed
    // or parked, not when it is only deactivated.
    void SetNodeLeftHandler(Callback<Node&, bool> handler);

  private:
    friend class Node;
    friend class Component;

    uint64_t Register(Node* node);
    void Unregister(Node* node);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    // What a walk found of a node's activity in the hierarchy: good while no node's activity or
    // parent has changed since (`activityVersion_` is still `version`).
    struct KnownActivity {
        uint64_t version = 0;
        bool active = false;
    };
    // Brings every component below `node` to its right enabled state, calling the hooks.
    // `parent`: what is known of the parent's activity, so a deep tree is not climbed again at
    // every node.
    void RefreshLiveness(Node& node, const KnownActivity* parent = nullptr);
    void RefreshComponent(Component& component, KnownActivity* known = nullptr);
    // `node`'s activity in the hierarchy, from `known` while that is still good.
    bool ActiveInHierarchy(const Node& node, KnownActivity& known) const;
    void ActivityChanged() { ++activityVersion_; }
    std::unique_ptr<Node> Detach(Node& node);
    // A node just made (`made`) has nothing whose liveness could change, and nothing running on
    // it to stop.
    void Insert(std::unique_ptr<Node> node, Node* parent, int index, bool made = false);
    // The live components in tree order, collected again only after the tree or a
    // component's liveness changed; the frame's phases walk it instead of the tree.
    const std::vector<Component*>& Live();
    void TreeChanged() { ++treeVersion_; }
    // Every component of every node, in node creation order.
    std::vector<Component*> AllComponents() const;
    void DestroyNow(Node& node);

    Host& host_;
    HostServices& services_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<std::unique_ptr<Node>> parked_;
    std::unordered_map<uint64_t, Node*> nodes_;
    uint64_t nextId_ = 1;
    std::vector<uint64_t> pendingNodes_;
    std::vector<std::pair<uint64_t, Component*>> pendingComponents_;  // owner id, component
    Callback<Node&, bool> nodeLeft_;
    bool tearingDown_ = false;
    std::vector<Component*> live_;
    uint64_t treeVersion_ = 0;
    uint64_t liveVersion_ = ~uint64_t{0};  // the tree version `live_` was collected at
    uint64_t activityVersion_ = 0;
    // The snapshots RefreshLiveness walks, one run per level of its (possibly nested) walks.
    std::vector<Component*> refreshComponents_;
    std::vector<uint64_t> refreshChildren_;
    // Each component class attached so far (Node::Attach).
    std::vector<std::pair<const std::type_info*, ComponentClass>> classes_;
    // Its own version: a query may run inside a phase that walks `live_`.
    mutable HitLists hits_;
    mutable uint64_t hitsVersion_ = ~uint64_t{0};
};

template <class T>
T* Scene::FindComponent() const {
    for (const auto& root : roots_) {
        for (T* c : root->GetComponentsInChildren<T>()) {
            if (!c->IsDestroyed()) return c;
        }
    }
    return nullptr;
}

}  // namespace host
