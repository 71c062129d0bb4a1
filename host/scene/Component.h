// Component: behaviour attached to a node, its hooks in life order, and its draw role.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

class CloneMap;
class Drawable;
class Host;
class HostServices;
class Json;
class Node;
class TouchSurface;

// What the draw walk does with a component: it draws, fades its subtree (a GroupOpacity), clips
// it (a ClipRect) or adds a full-screen pass over the frame (a GlitchPassSource).
enum class DrawRole : uint8_t { None, Draws, Fades, Clips, Passes };

// What hit tests and raycasts make of a component: a surface a touch lands on (a TouchSurface)
// or a box collider (a Collider2D).
enum class HitRole : uint8_t { None, Touched, Collides };

// A component class's roles, as Node::Attach finds them: the same for every component of one
// class, so the scene finds them once per class. The interfaces are found at their offsets
// from the component (-1: the class has none).
struct ComponentRoles {
    DrawRole draw = DrawRole::None;
    HitRole hit = HitRole::None;
    std::ptrdiff_t drawable = -1;
    std::ptrdiff_t touchSurface = -1;
};

// What the scene keeps of a component class: its roles and, once a component was added as its
// class, its kind.
struct ComponentClass {
    ComponentRoles roles;
    std::string kind;
};

// Behaviour attached to a node. The scene calls the hooks in this order over a component's life:
// OnCreated (when added), OnEnabled (when it becomes active and enabled), OnFirstFrame (once, in
// the first frame it takes part in, before its first OnFrame), then each frame OnFixedStep (zero
// or more times) and OnFrame, OnDisabled when it stops taking part, and OnDestroyed last. A node
// taken back from the park (Scene::Park) runs OnEnabled and OnFirstFrame again. OnAppPause and
// OnQuit reach every live component, active or not.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Host& GetHost() const;
    // The host as the rooms below it see it.
    HostServices& GetServices() const;
    // The class name it was added under, e.g. "Main".
    const std::string& Kind() const { return kind_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // What a scene dump shows of this component beside its kind (a text, a sprite name...).
    virtual void Describe(Json& out) const;

    // Found once, when the component is attached, so that drawing and hit tests ask no
    // component its type.
    DrawRole GetDrawRole() const { return drawRole_; }
    const Drawable* AsDrawable() const { return drawable_; }
    HitRole GetHitRole() const { return hitRole_; }
    const TouchSurface* AsTouchSurface() const { return touchSurface_; }

  protected:
    Component() = default;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnDisabled() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

    // For CloneNode (host/scene/NodeClone.h). A new component with this one's settings (its
    // template fields and what they loaded, not its running state), for the copy of its node; none,
    // the default, for a kind that is not copied.
    virtual std::unique_ptr<Component> CloneSettings() const { return nullptr; }
    // On the copy, once the whole subtree is copied: points its references to nodes and
    // components of the copied subtree at their copies.
    virtual void RemapClonedReferences(const CloneMap& /*map*/) {}

  private:
    friend class Node;
    friend class Scene;
    friend Node* CloneNode(const Node& source, Node& parent);

    Node* node_ = nullptr;
    std::string kind_;
    const Drawable* drawable_ = nullptr;
    DrawRole drawRole_ = DrawRole::None;
    const TouchSurface* touchSurface_ = nullptr;
    HitRole hitRole_ = HitRole::None;
    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false;  // between OnEnabled and OnDisabled
    bool destroyed_ = false;
    bool awaitingCreation_ = false;  // added by a template that is still being copied
};

}  // namespace host
