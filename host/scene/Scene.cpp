// The scene tree: roots, node ids, each frame phase's hooks, and deferred destruction.
#include "host/scene/Scene.h"

#include <algorithm>

#include "host/core/StableSort.h"
#include "host/scene/Component.h"

namespace host {

// Owns the node tree and decides when component hooks run. Trees hang from the roots list or, when
// set aside, from the parked list; moves go through Detach and Insert, which signal tree and
// activity changes. Live and Hits rebuild their cached lists only after the tree version has
// moved, and the frame passes walk Live's list. RefreshLiveness turns activity changes into
// OnEnabled and OnDisabled, while removal is queued and carried out by FlushDestroyed. Within a
// frame, RunFirstFrames has to reach a component before the fixed-step and frame passes will call
// it.
Scene::Scene(Host& host, HostServices& services) : host_(host), services_(services) {}

Scene::~Scene() {
    DestroyAll();
}

Node* Scene::CreateRoot(std::string name) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node* raw = node.get();
    Insert(std::move(node), nullptr, -1, true);
    return raw;
}

Node* Scene::RootAt(std::size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
}

// Leading slashes are dropped, then the first segment picks a root: "/A/B/C" looks for root "A"
// and asks it for "B/C". Only the first root of that name is searched, so a second root "A" is not
// tried when the first lacks the rest.
Node* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName) continue;
        return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

Node* Scene::FindById(uint64_t id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

// Roots are only queued here, so the list does not shrink under the loop. Parked nodes are not in
// it and survive.
void Scene::Clear() {
    for (const auto& root : roots_) {
        if (!root->KeepAlive()) root->Destroy();
    }
}

void Scene::Park(Node& node) {
    if (node.parked_ || node.destroyed_) return;
    std::unique_ptr<Node> owned = Detach(node);
    // Set after Detach, which clears the flag.
    node.parked_ = true;
    parked_.push_back(std::move(owned));
    RefreshLiveness(node);
    std::vector<Node*> subtree{&node};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (const auto& child : subtree[i]->children_) subtree.push_back(child.get());
    }
    for (Node* n : subtree) {
        // Makes RunFirstFrames call OnFirstFrame again once the node is back in the tree and live.
        for (const auto& c : n->components_) c->started_ = false;
        if (nodeLeft_) nodeLeft_(*n, true);
    }
}

// The flag is true when a node is parked or destroyed, and false when a refresh finds it inactive.
// The false call can repeat for a node that was inactive already.
void Scene::SetNodeLeftHandler(Callback<Node&, bool> handler) {
    nodeLeft_ = std::move(handler);
}

uint64_t Scene::Register(Node* node) {
    const uint64_t id = nextId_++;
    nodes_[id] = node;
    return id;
}

void Scene::Unregister(Node* node) {
    nodes_.erase(node->Id());
}

void Scene::QueueDestroy(Node* node) {
    pendingNodes_.push_back(node->Id());
}

// The owner's id is stored beside the pointer so that FlushDestroyed can check that the owner
// still exists, and still holds the component, before touching it.
void Scene::QueueDestroy(Component* component) {
    pendingComponents_.emplace_back(component->node_->Id(), component);
}

// Hands ownership to the caller; dropping the result frees the subtree. The node must be in one of
// the three lists, so a loose one such as CloneNode's holder cannot be passed. Liveness is left
// for the caller to refresh.
std::unique_ptr<Node> Scene::Detach(Node& node) {
    auto& list = node.parent_ ? node.parent_->children_ : node.parked_ ? parked_ : roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &node; });
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    node.parent_ = nullptr;
    node.parked_ = false;
    TreeChanged();
    ActivityChanged();
    return owned;
}

// A negative or too large index appends: with three siblings, 1 goes before the second, while -1
// and 3 go last. `made` marks a brand-new node, which has no components to refresh.
void Scene::Insert(std::unique_ptr<Node> node, Node* parent, int index, bool made) {
    Node& ref = *node;
    auto& list = parent ? parent->children_ : roots_;
    ref.parent_ = parent;
    TreeChanged();
    ActivityChanged();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(node));
    } else {
        list.insert(list.begin() + index, std::move(node));
    }
    if (!made) RefreshLiveness(ref);
}

void Scene::CompleteCreation(Node& node) {
    // Pre-order: parents before children, as a reader of the template expects.
    std::vector<Node*> preorder;
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        preorder.push_back(n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (Node* n : preorder) {
        // A hook may add components; those are created already and come after these. None
        // goes before the frame's end.
        const std::size_t count = n->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = n->components_[i].get();
            if (!c->awaitingCreation_) continue;
            // Cleared before the hook, so a nested run does not call OnCreated twice.
            c->awaitingCreation_ = false;
            c->OnCreated();
        }
    }
    // RefreshComponent holds back components still awaiting creation, so enabling comes after the
    // creation hooks of the whole subtree.
    RefreshLiveness(node);
}

// A hook may change activity halfway through a walk; the version mismatch then forces a fresh
// answer.
bool Scene::ActiveInHierarchy(const Node& node, KnownActivity& known) const {
    if (known.version != activityVersion_) known = {activityVersion_, node.ActiveInHierarchy()};
    return known.active;
}

void Scene::RefreshComponent(Component& c, KnownActivity* known) {
    const bool shouldLive =
        !c.destroyed_ && !c.awaitingCreation_ && c.enabled_ &&
        (known ? ActiveInHierarchy(*c.node_, *known) : c.node_->ActiveInHierarchy());
    if (shouldLive == c.live_) return;
    // Stored before the hook, so a refresh started inside it sees the new state and does not call
    // the hook again.
    c.live_ = shouldLive;
    TreeChanged();
    if (shouldLive) {
        c.OnEnabled();
    } else {
        c.OnDisabled();
    }
}

void Scene::RefreshLiveness(Node& node, const KnownActivity* parent) {
    if (tearingDown_) return;
    KnownActivity known{activityVersion_, false};
    // With a current parent answer, one AND replaces the climb to the root.
    known.active = parent && parent->version == activityVersion_ ? node.active_ && parent->active
                                                                 : node.ActiveInHierarchy();
    // Hooks may change the tree; walk a snapshot of this level. A hook's own walk stacks its
    // snapshots after this one's and takes them off before it returns.
    const std::size_t firstComponent = refreshComponents_.size();
    for (const auto& c : node.components_) refreshComponents_.push_back(c.get());
    const std::size_t endComponent = refreshComponents_.size();
    // Goes by index because a nested walk may grow the shared vector and move its storage.
    for (std::size_t i = firstComponent; i < endComponent; ++i) {
        RefreshComponent(*refreshComponents_[i], &known);
    }
    refreshComponents_.resize(firstComponent);
    if (!ActiveInHierarchy(node, known) && nodeLeft_) nodeLeft_(node, false);
    // From here `known` is not brought up to date: a child moved elsewhere in the meantime
    // changes the activity version, and so finds its own.
    const std::size_t firstChild = refreshChildren_.size();
    // Ids rather than pointers, so a child freed by a hook is simply not found.
    for (const auto& child : node.children_) refreshChildren_.push_back(child->Id());
    const std::size_t endChild = refreshChildren_.size();
    for (std::size_t i = firstChild; i < endChild; ++i) {
        if (Node* child = FindById(refreshChildren_[i])) RefreshLiveness(*child, &known);
    }
    refreshChildren_.resize(firstChild);
}

// Returns the cache itself, which a later call refills in place after a tree change; fetch it
// afresh for each pass.
const std::vector<Component*>& Scene::Live() {
    if (liveVersion_ == treeVersion_) return live_;
    liveVersion_ = treeVersion_;
    std::vector<Component*>& out = live_;
    out.clear();
    // Pre-order walk over active nodes; components in the order they were added.
    std::vector<const Node*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!n->active_) continue;
        for (const auto& c : n->components_) {
            if (c->live_) out.push_back(c.get());
        }
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return out;
}

const HitLists& Scene::Hits() const {
    if (hitsVersion_ != treeVersion_) {
        hitsVersion_ = treeVersion_;
        hits_.Collect(*this);
    }
    return hits_;
}

void Scene::RunFirstFrames() {
    for (Component* c : Live()) {
        // The list may be older than the last hook, so `live_` is tested again here and in the
        // other passes.
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->OnFirstFrame();
        }
    }
}

void Scene::RunFixedSteps() {
    for (Component* c : Live()) {
        if (c->live_ && c->started_) c->OnFixedStep();
    }
}

void Scene::RunFrames() {
    for (Component* c : Live()) {
        if (c->live_ && c->started_) c->OnFrame();
    }
}

// Covers inactive and parked nodes too, unlike Live.
std::vector<Component*> Scene::AllComponents() const {
    std::vector<Component*> all;
    for (const auto& [id, node] : nodes_) {
        (void)id;
        for (const auto& c : node->components_) all.push_back(c.get());
    }
    // The map has no order; calls must be deterministic, so go by node id then position.
    StableSort(all, [](Component* a, Component* b) { return a->node_->Id() < b->node_->Id(); });
    return all;
}

void Scene::BroadcastAppPause(bool paused) {
    for (Component* c : AllComponents()) {
        if (!c->destroyed_) c->OnAppPause(paused);
    }
}

void Scene::BroadcastQuit() {
    for (Component* c : AllComponents()) {
        if (!c->destroyed_) c->OnQuit();
    }
}

void Scene::DestroyNow(Node& node) {
    // Hooks run over the whole subtree before anything is freed.
    std::vector<Node*> subtree{&node};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (const auto& child : subtree[i]->children_) subtree.push_back(child.get());
    }
    for (Node* n : subtree) {
        n->destroyed_ = true;
        for (const auto& c : n->components_) {
            if (c->live_) {
                c->live_ = false;
                TreeChanged();
                c->OnDisabled();
            }
        }
    }
    for (Node* n : subtree) {
        // Marked only after the OnDisabled hooks, which can therefore still reach siblings through
        // GetComponent; by the first OnDestroyed the whole subtree is marked.
        for (const auto& c : n->components_) c->destroyed_ = true;
    }
    for (Node* n : subtree) {
        for (const auto& c : n->components_) c->OnDestroyed();
        if (nodeLeft_) nodeLeft_(*n, true);
    }
    Detach(node).reset();
}

void Scene::FlushDestroyed() {
    // Destruction hooks may ask for more destruction; keep going until nothing is pending.
    while (!pendingComponents_.empty() || !pendingNodes_.empty()) {
        // Takes the batch out, so requests made by hooks land in an empty queue for the next
        // round.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (const auto& pending : components) {
            Component* c = pending.second;
            // The owner may have gone in the meantime, and the component with it.
            Node* ownerNode = FindById(pending.first);
            if (!ownerNode) continue;
            Node& owner = *ownerNode;
            auto& list = owner.components_;
            auto it =
                std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            // A component queued twice is already gone at its second entry.
            if (it == list.end()) continue;
            if (c->live_) {
                c->live_ = false;
                TreeChanged();
                c->OnDisabled();
            }
            c->OnDestroyed();
            // The hook may have added components to the owner: find the entry again.
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](const auto& p) { return p.get() == c; }));
            TreeChanged();
        }
        auto nodes = std::move(pendingNodes_);
        pendingNodes_.clear();
        for (uint64_t id : nodes) {
            // A node queued along with its ancestor may have been freed with it, and its id then
            // finds nothing.
            if (Node* n = FindById(id)) DestroyNow(*n);
        }
    }
}

// DestroyNow detaches the node it is given, which is what shrinks each list and ends the loops.
// Parked nodes go second, so one parked by a root's hooks is still caught. `tearingDown_` is set
// last: hooks run normally until then, and later refreshes do nothing.
void Scene::DestroyAll() {
    FlushDestroyed();
    while (!roots_.empty()) DestroyNow(*roots_.back());
    while (!parked_.empty()) DestroyNow(*parked_.back());
    tearingDown_ = true;
}

}  // namespace host
