// Hit tests and the delivery of pointer events: down, up, click, enter, exit and drags.
#include "host/widgets/EventSystem.h"

#include "host/scene/GroupOpacity.h"
#include "host/scene/HostServices.h"
#include "host/scene/Scene.h"

namespace host {

namespace {

// Turns pointer reports into calls on PointerHandler components. Down hit-tests the point, climbs
// from the node found to a handler and remembers it; Move updates hover and begins drags; Up ends
// the press and may click. Handlers are remembered as node id plus component and looked up again
// by Resolve before each call, since a hook may destroy or disable them. HitTest resets the caches
// that PlaceOf and GateOpen fill, so those two belong inside a hit test.
bool Contains(const Placement& placed, Vec2 world) {
    const Affine2& m = placed.world;
    if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing: no area to touch
    return placed.rect.Contains(m.Inverse().Apply(world));
}

bool TakesTouches(const HitLists& hits, const HitLists::Target& target) {
    for (uint32_t i = target.firstSurface; i < target.endSurface; ++i) {
        if (hits.surfaces[i]->ReceivesTouches()) return true;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem(HostServices& host) : host_(host) {}

Vec2 EventSystem::ScreenToWorld(Vec2 screen) const {
    return host_.ScreenToCanvas(screen);
}

Node* EventSystem::HitTest(Vec2 world) const {
    // Backwards through the targets in tree order is front to back: later roots and siblings
    // (and everything below them) before earlier ones, a node's children before the node.
    const HitLists& hits = host_.GetScene().Hits();
    // Gate answers hold for one point only, and nodes may have moved since the last test, so both
    // caches start afresh.
    gateStates_.assign(hits.gates.size(), GateState::Unknown);
    chain_.clear();
    for (std::size_t i = hits.targets.size(); i-- > 0;) {
        const HitLists::Target& target = hits.targets[i];
        if (TakesTouches(hits, target) && GateOpen(hits, target.gate, world) &&
            Contains(PlaceOf(*target.node), world)) {
            return const_cast<Node*>(target.node);
        }
    }
    return nullptr;
}

const Placement& EventSystem::PlaceOf(const Node& node) const {
    // The kept placements that are of the node's ancestors (or of itself) stay; the rest of its
    // path is placed down from them, each from its parent's, as Node::PlaceFromRoot does.
    path_.clear();
    for (const Node* n = &node; n; n = n->Parent()) path_.push_back(n);
    // chain_ runs from the root down and path_ from the node up, so they are compared from
    // opposite ends. With root, A, B kept and C below A asked for, root and A match, B is dropped
    // and C is placed from A.
    std::size_t kept = 0;
    while (kept < chain_.size() && kept < path_.size() &&
           chain_[kept].node == path_[path_.size() - 1 - kept]) {
        ++kept;
    }
    chain_.erase(chain_.begin() + static_cast<std::ptrdiff_t>(kept), chain_.end());
    for (std::size_t i = path_.size() - kept; i-- > 0;) {
        const Placement* parent = chain_.empty() ? nullptr : &chain_.back().placement;
        chain_.push_back({path_[i], path_[i]->PlaceIn(parent)});
    }
    // The reference points into chain_ and is good only until the next PlaceOf; GateOpen is done
    // with it before it climbs to the parent gate.
    return chain_.back().placement;
}

bool EventSystem::GateOpen(const HitLists& hits, int gate, Vec2 world) const {
    if (gate < 0) return true;
    GateState& state = gateStates_[gate];
    if (state == GateState::Unknown) {
        const HitLists::Gate& g = hits.gates[gate];
        bool open = true;
        for (uint32_t i = g.firstGroup; open && i < g.endGroup; ++i) {
            open = hits.groups[i]->blocksRaycasts;  // one that does not lets touches through
        }
        // What is clipped away is not there to touch.
        if (open && g.clips) {
            const Placement& placed = PlaceOf(*g.node);
            open = BoundsOf(placed.world, placed.rect).Contains(world);
        }
        // A gate is open only if its ancestors are too. The result is stored, so further targets
        // behind the same gate need no second climb in this test.
        if (open) open = GateOpen(hits, g.parent, world);
        state = open ? GateState::Open : GateState::Shut;
    }
    return state == GateState::Open;
}

// The nearest usable handler, from the node itself upwards. With `forDrag`, handlers that refuse
// drags are passed over, so a drag begun on a button can reach a list around it.
PointerHandler* EventSystem::HandlerFor(Node* node, bool forDrag) {
    for (Node* n = node; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            if (!c->IsActiveAndEnabled() || c->IsDestroyed()) continue;
            auto* handler = dynamic_cast<PointerHandler*>(c);
            if (handler && (!forDrag || handler->TakesDrags())) return handler;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.dragging;
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                Down(e);
                break;
            case PointerEvent::Kind::Move:
                Move(e);
                break;
            case PointerEvent::Kind::Up:
                Up(e, false);
                break;
            case PointerEvent::Kind::Cancel:
                Up(e, true);
                break;
        }
    }
}

void EventSystem::Down(const PointerEvent& e) {
    if (ignored_.count(e.pointerId)) return;
    if (IsPointerDown(e.pointerId)) return;  // reported twice: the press stands
    // With multi-touch off, a second press is ignored until its own up or cancel, even if the
    // first finger lifts earlier. A pointer that merely hovers does not block a press.
    if (!host_.MultiTouchEnabled()) {
        for (const auto& [id, state] : pointers_) {
            if (state.down) {
                ignored_.insert(e.pointerId);
                return;
            }
        }
    }
    const Vec2 world = ScreenToWorld(e.screen);
    auto [it, inserted] = pointers_.try_emplace(e.pointerId);
    PointerState& s = it->second;
    const Vec2 previous = inserted ? world : s.world;
    s.down = true;
    s.dragging = false;
    s.world = s.pressWorld = world;
    Node* hit = HitTest(world);
    // The node hit is kept even when its handler sits on an ancestor or there is none, because a
    // drag later searches upwards from here.
    s.pressedNode = hit ? hit->Id() : 0;
    s.press = RefTo(HandlerFor(hit));
    s.drag = {};
    const PointerData data = DataFor(s, e, previous);
    // Enter goes out before down, so a button already counts as hovered when it is pressed.
    SetHover(s, s.press, data);
    if (PointerHandler* h = Resolve(s.press)) h->OnPointerDown(data);
}

void EventSystem::Move(const PointerEvent& e) {
    if (ignored_.count(e.pointerId)) return;
    const Vec2 world = ScreenToWorld(e.screen);
    auto [it, inserted] = pointers_.try_emplace(e.pointerId);  // a hovering mouse counts too
    PointerState& s = it->second;
    const Vec2 previous = inserted ? world : s.world;
    s.world = world;
    const PointerData data = DataFor(s, e, previous);
    SetHover(s, RefTo(HandlerFor(HitTest(world))), data);
    if (!s.down) return;
    // Measured from the press point, not from the last report, so slow movement adds up. Once
    // begun, the drag lasts until the up, even when no handler takes it.
    if (!s.dragging && (world - s.pressWorld).Length() > kDragThreshold) {
        s.dragging = true;
        s.drag = RefTo(HandlerFor(host_.GetScene().FindById(s.pressedNode), true));
        if (PointerHandler* h = Resolve(s.drag)) h->OnBeginDrag(data);
    }
    if (s.dragging) {
        if (PointerHandler* h = Resolve(s.drag)) h->OnDrag(data);
    }
}

void EventSystem::Up(const PointerEvent& e, bool cancelled) {
    if (ignored_.erase(e.pointerId)) return;
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& s = it->second;
    // The stretch since the last report is movement too: it may begin a drag. A cancelled
    // press ends where it was last seen.
    if (!cancelled && ScreenToWorld(e.screen) != s.world) Move(e);
    // The delta is zero here: Move has already reported the last stretch, and a cancel adds none.
    const PointerData data = DataFor(s, e, s.world);
    if (PointerHandler* h = Resolve(s.press)) {
        if (cancelled) {
            h->OnPointerCancel(data);
        } else {
            h->OnPointerUp(data);
        }
    }
    // A click needs the same handler under the release point, not the same node: pressing a
    // button's label and releasing on its background counts. The test runs after OnPointerUp, so a
    // button hidden by that hook gets no click.
    if (!cancelled && !s.dragging && s.press.component &&
        RefTo(HandlerFor(HitTest(s.world))) == s.press) {
        if (PointerHandler* h = Resolve(s.press)) h->OnPointerClick(data);
    }
    if (s.dragging) {
        if (PointerHandler* h = Resolve(s.drag)) h->OnEndDrag(data);
    }
    // The exit must go out before the state is erased. A mouse still over the handler gets a new
    // enter with its next move.
    SetHover(s, {}, data);
    pointers_.erase(it);
}

void EventSystem::SetHover(PointerState& s, const HandlerRef& target, const PointerData& data) {
    if (s.hover == target) return;
    // The new target is stored before the hooks run and resolved only after the exit, so no enter
    // is sent if the exit hook destroyed it.
    const HandlerRef old = s.hover;
    s.hover = target;
    if (PointerHandler* h = Resolve(old)) h->OnPointerExit(data);
    if (PointerHandler* h = Resolve(target)) h->OnPointerEnter(data);
}

PointerData EventSystem::DataFor(const PointerState& s, const PointerEvent& e,
                                 Vec2 previous) const {
    PointerData d;
    d.pointerId = e.pointerId;
    d.screen = e.screen;
    d.world = s.world;
    d.pressWorld = s.down ? s.pressWorld : s.world;
    d.delta = s.world - previous;
    d.pressed = s.down ? host_.GetScene().FindById(s.pressedNode) : nullptr;
    return d;
}

PointerHandler* EventSystem::Resolve(const HandlerRef& ref) const {
    if (!ref.component) return nullptr;
    Node* node = host_.GetScene().FindById(ref.node);
    if (!node || node->IsDestroyed()) return nullptr;
    // The remembered pointer is only compared until it is found on the node, since the component
    // may be gone while its node lives on.
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (c != ref.component) continue;
        if (!c->IsActiveAndEnabled() || c->IsDestroyed()) return nullptr;
        return dynamic_cast<PointerHandler*>(c);
    }
    return nullptr;
}

EventSystem::HandlerRef EventSystem::RefTo(PointerHandler* handler) {
    // A null handler gives an empty reference, which Resolve turns back into null, so callers need
    // no check of their own.
    const auto* c = dynamic_cast<const Component*>(handler);
    if (!c) return {};
    return {c->GetNode().Id(), c};
}

}  // namespace host
