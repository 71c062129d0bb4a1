// Scene nodes: the tree, activity, components, and the rect transform's maths.
#include "host/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "host/scene/ClipRect.h"
#include "host/scene/Collider2D.h"
#include "host/scene/Drawable.h"
#include "host/scene/GlitchPassSource.h"
#include "host/scene/GroupOpacity.h"
#include "host/scene/Scene.h"
#include "host/scene/TouchSurface.h"

namespace host {

// The product applies `o` first, then this map. Moving by 10 times scaling by 2 keeps tx at 10;
// the other way round, tx becomes 20.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis flattens the map, which then has no inverse; the caller gets a
    // default Affine2 instead of a division by zero.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is the old one sent through the inverted matrix and negated. For scale 2 and
    // tx 10, ia is 0.5 and the new tx is -5, so 10 maps back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::Compose(Vec2 translation, float degrees, Vec2 scale) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    // Most nodes are upright; the sine of a zero is that zero, its sign kept.
    const float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? r : std::sin(r);
    // Scales first, then rotates, then translates. With 90 degrees and scale (2, 1) the first
    // column is about (0, 2): the local x axis points along y at twice its length.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Node::Node(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
    id_ = scene_.Register(this);
}

Node::~Node() {
    // Children first, so that a component never outlives the nodes above it.
    children_.clear();
    // Cleared by hand so that the components' destructors run while the node is still registered
    // and its other members are intact.
    components_.clear();
    scene_.Unregister(this);
}

std::string Node::Path() const {
    // Builds from the root down, as in "/Root/Title". The leading slash makes Find take the result
    // as a path from the scene. Siblings of the same name share one path.
    return parent_ ? parent_->Path() + "/" + name_ : "/" + name_;
}

Node* Node::CreateChild(std::string name) {
    auto child = std::make_unique<Node>(scene_, std::move(name));
    Node* raw = child.get();
    scene_.Insert(std::move(child), this, -1, true);
    return raw;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
    if (parent == this || (parent && IsAncestorOf(*parent))) return;  // would make a cycle
    // Taken before the detach, because it depends on the old parent. Only the position can be
    // kept: rotation and scale stay local and so follow the new parent.
    const Vec2 world = WorldPosition();
    auto owned = scene_.Detach(*this);
    scene_.Insert(std::move(owned), parent, -1);
    if (keepWorldPosition) SetWorldPosition(world);
}

// Searches the parent's children, or the scene's roots for a node without a parent; -1 means the
// node is in neither list.
int Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from < 0 || from == to) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // `to` is the place after the move, since the node has already left the list: in A B C D,
    // moving A to 2 leaves B C D and then gives B C A D.
    list.insert(list.begin() + to, std::move(owned));
    scene_.TreeChanged();
}

void Node::SetAsLastSibling() {
    // Any index past the end would do; SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}

// A node is not its own ancestor, which is why SetParent tests for itself separately.
bool Node::IsAncestorOf(const Node& other) const {
    for (Node* p = other.parent_; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

// Looks at direct children only; among equal names the first in sibling order wins.
Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return scene_.Find(path);
    const Node* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B/" finds the same node as "A/B". An empty path gives
        // this node itself.
        if (part.empty()) continue;
        at = at->FindChild(part);
        if (!at) return nullptr;
    }
    return const_cast<Node*>(at);
}

bool Node::ActiveInHierarchy() const {
    // Only the top of a parked subtree is marked.
    const Node* n = this;
    // One inactive node on the way up settles it as false. Parking is asked only at the top, where
    // the mark is.
    while (n->active_) {
        if (!n->parent_) return !n->parked_;
        n = n->parent_;
    }
    return false;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    // Set before the scene is told, because ActiveInHierarchy reads this flag.
    active_ = active;
    scene_.ActivityChanged();
    scene_.RefreshLiveness(*this);
}

void Node::SetKeepAlive(bool keep) {
    // Only a root can outlive a scene change; asking on a child keeps its root.
    Node* root = this;
    while (root->parent_) root = root->parent_;
    root->keepAlive_ = keep;
}

// Marks the node and queues it; the object is not deleted here. The early return keeps a second
// call from queueing it again.
void Node::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    scene_.TreeChanged();  // a node marked for destruction takes no more touches
    scene_.QueueDestroy(this);
}

void Node::Park() {
    scene_.Park(*this);
}

// Adds matches in tree order: a node's own components, then each child's subtree. `as` returns
// null for a component that does not match; the caller must cast each pointer back to the type
// `as` produced.
void Node::CollectInChildren(bool includeInactive, void* (*as)(Component*),
                             std::vector<void*>& found) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (void* t = as(c.get())) found.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren(includeInactive, as, found);
}

ComponentRoles Node::RolesOf(const Component& component) {
    const Component* c = &component;
    // The distance in bytes from the Component base to another base of the same object, which is
    // the same for every object of the class. Attach reads a negative value as "none", so that
    // other base has to lie after the Component one.
    const auto offset = [c](const void* part) {
        return part ? static_cast<const char*>(part) - reinterpret_cast<const char*>(c) : -1;
    };
    ComponentRoles roles;
    const auto* drawable = dynamic_cast<const Drawable*>(c);
    roles.drawable = offset(drawable);
    // The first match wins, so a component has one draw role: a drawable that is also a clip
    // counts as a drawable. The hit role below is worked out separately, so a component can be
    // both drawn and touched.
    roles.draw = drawable                                   ? DrawRole::Draws
                 : dynamic_cast<const GroupOpacity*>(c)     ? DrawRole::Fades
                 : dynamic_cast<const ClipRect*>(c)         ? DrawRole::Clips
                 : dynamic_cast<const GlitchPassSource*>(c) ? DrawRole::Passes
                                                            : DrawRole::None;
    const auto* touchSurface = dynamic_cast<const TouchSurface*>(c);
    roles.touchSurface = offset(touchSurface);
    roles.hit = touchSurface                         ? HitRole::Touched
                : dynamic_cast<const Collider2D*>(c) ? HitRole::Collides
                                                     : HitRole::None;
    return roles;
}

const ComponentClass& Node::ClassOf(const Component& component, std::string (*kindOf)()) {
    // Found once per class: the casts that fail cost more than the rest of an attach. Known
    // by the address of the class's type information, which is compared at once; a class
    // whose information has two addresses is merely found twice.
    auto& known = scene_.classes_;
    const std::type_info* type = &typeid(component);
    auto it = std::find_if(known.begin(), known.end(),
                           [type](const auto& entry) { return entry.first == type; });
    if (it == known.end()) {
        it = known.insert(known.end(), {type, ComponentClass{RolesOf(component), {}}});
    }
    // An entry may have been made without a kind, by the overload that is given one as a string;
    // the first call with `kindOf` fills it in, and later calls reuse it.
    if (kindOf && it->second.kind.empty()) it->second.kind = kindOf();
    return it->second;
}

Component& Node::Attach(std::unique_ptr<Component> component, std::string kind, bool create) {
    // Looked up in its own statement, before the pointer is moved; inside the call below, the
    // order of evaluation could leave `component` empty.
    const ComponentClass& known = ClassOf(*component, nullptr);
    component->kind_ = std::move(kind);
    // The null kind tells the shared Attach to keep the one just set.
    return Attach(std::move(component), known, nullptr, create);
}

Component& Node::Attach(std::unique_ptr<Component> component, std::string (*kindOf)(),
                        bool create) {
    const ComponentClass& known = ClassOf(*component, kindOf);
    return Attach(std::move(component), known, &known.kind, create);
}

// Fills in everything the walks read from the component before it joins the node. `ref` stays good
// after the move into the list, as only the owning pointer moves.
Component& Node::Attach(std::unique_ptr<Component> component, const ComponentClass& known,
                        const std::string* kind, bool create) {
    Component& ref = *component;
    const ComponentRoles& roles = known.roles;
    const char* at = reinterpret_cast<const char*>(&ref);
    ref.node_ = this;
    if (kind) ref.kind_ = *kind;
    // Adding the class's stored offset to the object's address gives the Drawable part without a
    // dynamic_cast for each attach.
    ref.drawable_ =
        roles.drawable < 0 ? nullptr : reinterpret_cast<const Drawable*>(at + roles.drawable);
    ref.drawRole_ = roles.draw;
    ref.touchSurface_ = roles.touchSurface < 0
                            ? nullptr
                            : reinterpret_cast<const TouchSurface*>(at + roles.touchSurface);
    ref.hitRole_ = roles.hit;
    components_.push_back(std::move(component));
    // The component is on the node, but neither its creation hook nor its liveness refresh has
    // run; whoever passed false still owes both.
    if (!create) {
        ref.awaitingCreation_ = true;
        return ref;
    }
    // Comes after the last use of `known`: a hook that attaches components of its own may add to
    // the class table that `known` points into.
    ref.OnCreated();
    scene_.RefreshComponent(ref);
    return ref;
}

// --- Rect transform ---

Vec2 Node::AnchorReference(Vec2* referenceSize) const {
    // A root has a parent size of zero, so its anchors add nothing and its size is just
    // sizeDelta_.
    return AnchorReferenceIn(parent_ ? parent_->RectSize() : Vec2{}, referenceSize);
}

Vec2 Node::AnchorReferenceIn(Vec2 parentSize, Vec2* referenceSize) const {
    Vec2 parentMin;
    // Local space has its origin at the pivot, so a 200 by 100 parent with pivot (0.5, 0.5) starts
    // at (-100, -50). Anchors (0, 0) and (1, 1) then span all of it, and a pivot of (0.5, 0.5)
    // puts the reference point at (0, 0).
    if (parent_) parentMin = parentSize * parent_->pivot_ * -1.0f;
    const Vec2 lo = parentMin + parentSize * anchorMin_;
    const Vec2 hi = parentMin + parentSize * anchorMax_;
    if (referenceSize) *referenceSize = hi - lo;
    return lo + (hi - lo) * pivot_;
}

Vec2 Node::RectSize() const {
    Vec2 reference;
    AnchorReference(&reference);
    // sizeDelta_ is added to the anchors' span: a span of 200 with -20 gives 180. When both
    // anchors coincide the span is zero and sizeDelta_ is the whole size.
    return reference + sizeDelta_;
}

Rect Node::RectOfSize(Vec2 size) const {
    // Puts the pivot at the origin: a size of 100 by 40 with pivot (0.5, 0) runs from (-50, 0) to
    // (50, 40).
    const Vec2 min = size * pivot_ * -1.0f;
    return {min, min + size};
}

Rect Node::LocalRect() const {
    return RectOfSize(RectSize());
}

Vec2 Node::LocalPosition() const {
    return AnchorReference(nullptr) + anchoredPosition_;
}

void Node::SetLocalPosition(Vec2 p) {
    // The exact reverse of LocalPosition; the anchors stay as they are and only the offset from
    // them changes.
    anchoredPosition_ = p - AnchorReference(nullptr);
}

Affine2 Node::LocalToWorld() const {
    return PlaceFromRoot().world;
}

Placement Node::PlaceFromRoot() const {
    // Down from the root, each parent's size found once: asking each node's parent for its size
    // on the way up would measure the top of the tree again at every level.
    if (!parent_) return PlaceIn(nullptr);
    const Placement parent = parent_->PlaceFromRoot();
    return PlaceIn(&parent);
}

Vec2 Node::WorldPosition() const {
    // The local origin is the pivot, so this is where the pivot lands, not the rectangle's corner
    // or centre.
    return LocalToWorld().Apply({0, 0});
}

void Node::SetWorldPosition(Vec2 p) {
    // Brings the point into the parent's space first, as a local position is measured there; for a
    // root the two spaces are the same.
    SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().Apply(p) : p);
}

float Node::WorldRotation() const {
    // A plain sum of degrees, not wrapped: 270 under 180 gives 450.
    return parent_ ? parent_->WorldRotation() + rotation_ : rotation_;
}

Vec2 Node::WorldScale() const {
    return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

Rect BoundsOf(const Affine2& m, const Rect& local) {
    // All four corners are needed, since a rotation can make any of them the outermost: a 2 by 2
    // square turned by 45 degrees is about 2.83 wide.
    const Vec2 corners[4] = {m.Apply(local.min), m.Apply({local.max.x, local.min.y}),
                             m.Apply(local.max), m.Apply({local.min.x, local.max.y})};
    // Starts from a real corner; starting from zero would stretch the box to the origin.
    Rect r{corners[0], corners[0]};
    for (const Vec2& p : corners) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

Rect Node::WorldRect() const {
    return BoundsOf(LocalToWorld(), LocalRect());
}

// `parent` must be the placement of this node's own parent, and null only for a root: the size
// comes from it, but the parent's pivot is read from the node itself.
Placement Node::PlaceIn(const Placement* parent) const {
    Vec2 reference;
    const Vec2 position =
        AnchorReferenceIn(parent ? parent->size : Vec2{}, &reference) + anchoredPosition_;
    Placement p;
    p.size = reference + sizeDelta_;
    p.rect = RectOfSize(p.size);
    const Affine2 local = Affine2::Compose(position, rotation_, scale_);
    // The local map is on the right, so it applies first and the parent's map then carries the
    // result to the canvas.
    p.world = parent ? parent->world * local : local;
    return p;
}

}  // namespace host
