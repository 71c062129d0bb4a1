// Node: a named place in the scene tree with a rect transform and components; Affine2, Rect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/TypeName.h"
#include "host/core/Vec2.h"

namespace host {

class Component;
struct ComponentClass;
struct ComponentRoles;
class Scene;

// A 2D affine map: world = M * local. Columns (a, b) and (c, d), translation (tx, ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    static Affine2 Compose(Vec2 translation, float degrees, Vec2 scale);
};

struct Rect {
    Vec2 min;
    Vec2 max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Axis-aligned bounds of `local`'s four corners mapped by `m`.
Rect BoundsOf(const Affine2& m, const Rect& local);

// Where a node's rectangle is, as a walk down the tree carries it from parent to child, so no
// node asks its ancestors again.
struct Placement {
    Vec2 size;      // RectSize()
    Rect rect;      // LocalRect()
    Affine2 world;  // LocalToWorld()
};

// A scene node: a named place in the tree with a rect transform and components.
//
// Rect transform: the node's rectangle is laid out inside its parent's rectangle. The anchors
// (fractions of the parent's size) give a reference rectangle; the node's size is that reference's
// size plus `SizeDelta`; the pivot (a fraction of the node's own size) sits at the anchor reference
// point plus `AnchoredPosition`. Local position is the pivot's place relative to the parent's
// pivot. A root node's parent rectangle is an empty one at the origin. Canvas units, y up.
class Node {
  public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    uint64_t Id() const { return id_; }
    Scene& GetScene() const { return scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "/A/B/C" from the scene root.
    std::string Path() const;

    // Hierarchy.
    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* ChildAt(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    Node* CreateChild(std::string name);
    // Moves this node under `parent` (nullptr: to the scene's roots) as its last child. With
    // `keepWorldPosition` the node stays where it was on the screen.
    void SetParent(Node* parent, bool keepWorldPosition = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsAncestorOf(const Node& other) const;
    // "A/B" below this node; a path starting with "/" is looked up from the scene root.
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;

    // Activity: a node takes part in the frame only while it and all its ancestors are active.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    const std::string& Layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }

    // A kept-alive root survives Scene::Clear (a scene change).
    bool KeepAlive() const { return keepAlive_; }
    void SetKeepAlive(bool keep);

    // Deferred to the end of the frame; until then the node is marked and still readable.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Takes the node out of the tree at once, kept for reuse (a pool's spare copy): see
    // Scene::Park. SetParent puts it back.
    void Park();
    bool IsParked() const { return parked_; }

    // Components, owned by the node, in the order they were added.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    // For templates: adds the component without its creation hook; Scene::CompleteCreation runs
    // the hooks of the whole copy once every node and field is in place.
    template <class T>
    T& AddComponentUncreated();
    // The same for a component made elsewhere, whose kind is its class's name, `kindOf()`.
    Component& AddComponentUncreated(std::unique_ptr<Component> component,
                                     std::string (*kindOf)()) {
        return Attach(std::move(component), kindOf, false);
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t i) const {
        return i < components_.size() ? components_[i].get() : nullptr;
    }

    // Rect transform.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    float Rotation() const { return rotation_; }
    Vec2 Scale() const { return scale_; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    void SetScale(Vec2 s) { scale_ = s; }

    // The rectangle's size after anchoring (what a widget draws at).
    Vec2 RectSize() const;
    // The rectangle in the node's own space, the pivot at the origin.
    Rect LocalRect() const;
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    float WorldRotation() const;
    Vec2 WorldScale() const;
    Affine2 LocalToWorld() const;
    // Axis-aligned bounds of the rectangle's four corners in world space.
    Rect WorldRect() const;
    // The same figures as RectSize, LocalRect and LocalToWorld, from the parent's placement
    // (none for a root).
    Placement PlaceIn(const Placement* parent) const;
    // The same, worked out from the root down.
    Placement PlaceFromRoot() const;

  private:
    friend class Scene;
    template <class T>
    friend class ComponentAdder;
    friend Node* CloneNode(const Node& source, Node& parent);

    Vec2 AnchorReference(Vec2* referenceSize) const;
    Vec2 AnchorReferenceIn(Vec2 parentSize, Vec2* referenceSize) const;
    Rect RectOfSize(Vec2 size) const;
    Component& Attach(std::unique_ptr<Component> component, std::string kind, bool create = true);
    // The same for a component whose kind is its class's name, `kindOf()`: worked out once per
    // class with its roles.
    Component& Attach(std::unique_ptr<Component> component, std::string (*kindOf)(), bool create);
    Component& Attach(std::unique_ptr<Component> component, const ComponentClass& known,
                      const std::string* kind, bool create);
    const ComponentClass& ClassOf(const Component& component, std::string (*kindOf)());
    static ComponentRoles RolesOf(const Component& component);
    // GetComponentsInChildren's walk, one for every type: `as` gives a component as the type
    // asked for, or none.
    void CollectInChildren(bool includeInactive, void* (*as)(Component*),
                           std::vector<void*>& found) const;
    void NotifyActivityChanged(bool wasActive);

    Scene& scene_;
    uint64_t id_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string layer_ = "Default";
    bool active_ = true;
    bool keepAlive_ = false;
    bool destroyed_ = false;
    bool parked_ = false;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    float rotation_ = 0;
    Vec2 scale_{1, 1};
};

}  // namespace host

#include "host/scene/Component.h"

namespace host {

template <class T, class... A>
T& Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), &SimpleTypeName<T>, true);
    return ref;
}

template <class T>
T& Node::AddComponentUncreated() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AddComponentUncreated(std::make_unique<T>(), &SimpleTypeName<T>));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<void*> found;
    CollectInChildren(
        includeInactive, [](Component* c) -> void* { return dynamic_cast<T*>(c); }, found);
    std::vector<T*> typed(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) typed[i] = static_cast<T*>(found[i]);
    return typed;
}

}  // namespace host
