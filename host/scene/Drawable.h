// Drawable: a component that puts something on the screen, and where the walk placed it.
#pragma once

#include "host/scene/DrawList.h"
#include "host/scene/Node.h"

namespace host {

// What the draw walk has worked out for a drawable's node.
struct DrawPlace {
    const Placement& node;  // the node's rectangle and its map to the canvas
    float alpha = 1;        // the opacity of the live groups at and above the node
};

// A component that puts something on the screen. The host asks every live drawable once per
// frame, in tree order, so later siblings draw over earlier ones. The scene knows a drawable
// from the moment it is attached to its node.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void AppendDrawItems(DrawList& list, const DrawPlace& at) const = 0;
};

}  // namespace host
