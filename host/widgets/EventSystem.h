// EventSystem: delivers pointer events to handlers; PointerData, PointerHandler.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "host/core/Input.h"
#include "host/core/Vec2.h"
#include "host/scene/Node.h"
#include "host/scene/TouchSurface.h"

namespace host {

class Component;
class HostServices;
struct HitLists;
class Node;

// What a pointer handler hears about one pointer. World is canvas units, y up.
struct PointerData {
    int pointerId = 0;
    Vec2 screen;              // screen pixels, as the platform reported them
    Vec2 world;               // where the pointer is now
    Vec2 pressWorld;          // where it went down
    Vec2 delta;               // world movement since this pointer's previous event
    Node* pressed = nullptr;  // the node it went down on, while it is down
};

// Implemented by components that react to pointers (widgets, the game's draggable pieces). A
// touch goes to the first live handler on the touched node or up its ancestors.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    // The system took the gesture: by default the press ends as a release would, without a
    // click; a drag under way ends too.
    virtual void OnPointerCancel(const PointerData& data) { OnPointerUp(data); }
    virtual void OnPointerClick(const PointerData&) {}
    virtual void OnPointerEnter(const PointerData&) {}
    virtual void OnPointerExit(const PointerData&) {}
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
    // False hands drags that start on this handler to the next one up that takes them, so a
    // list can scroll when the finger starts on one of its buttons.
    virtual bool TakesDrags() const { return true; }
};

// Delivers the frame's pointer events to handlers: down, up, click (down and up on the same
// handler with no drag begun), enter and exit (the handler under the pointer changed; a finger
// enters on down and exits on up), and begin drag / drag / end drag once the pointer has moved
// more than kDragThreshold from where it went down.
class EventSystem {
  public:
    static constexpr float kDragThreshold = 10;  // canvas units

    explicit EventSystem(HostServices& host);
    void Process(const std::vector<PointerEvent>& events);

    Vec2 ScreenToWorld(Vec2 screen) const;
    // The front-most node under `world` with a live touch surface that takes touches, not inside
    // a canvas group that lets touches through. Later siblings and their subtrees are in front.
    Node* HitTest(Vec2 world) const;
    // The first live handler on `node` or up its ancestors (with `forDrag`, one that takes drags).
    static PointerHandler* HandlerFor(Node* node, bool forDrag = false);

    bool IsPointerDown(int pointerId) const;
    // True while the pointer's drag has begun and not ended.
    bool IsDragging(int pointerId) const;

  private:
    // A handler remembered across frames: found again through its node, so a destroyed one is
    // noticed instead of called.
    struct HandlerRef {
        uint64_t node = 0;
        const Component* component = nullptr;
        bool operator==(const HandlerRef&) const = default;
    };
    struct PointerState {
        bool down = false;
        bool dragging = false;
        Vec2 world;
        Vec2 pressWorld;
        uint64_t pressedNode = 0;
        HandlerRef press, drag, hover;
    };

    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e, bool cancelled);
    void SetHover(PointerState& s, const HandlerRef& target, const PointerData& data);
    PointerData DataFor(const PointerState& s, const PointerEvent& e, Vec2 previous) const;
    PointerHandler* Resolve(const HandlerRef& ref) const;
    static HandlerRef RefTo(PointerHandler* handler);
    // Whether touches reach the nodes below the gate (its groups and clip, and those above).
    bool GateOpen(const HitLists& hits, int gate, Vec2 world) const;
    // `node`'s placement, found from the kept placements of its ancestors.
    const Placement& PlaceOf(const Node& node) const;

    HostServices& host_;
    std::map<int, PointerState> pointers_;
    std::set<int> ignored_;  // extra fingers while multi-touch is off
    // A hit test's working space: what it found of each gate it looked at.
    enum class GateState : uint8_t { Unknown, Open, Shut };
    mutable std::vector<GateState> gateStates_;
    // ... and the placements of the last node it placed and its ancestors, root first: the
    // targets are in tree order, so the next one shares most of them.
    struct Placed {
        const Node* node;
        Placement placement;
    };
    mutable std::vector<Placed> chain_;
    mutable std::vector<const Node*> path_;
};

}  // namespace host
