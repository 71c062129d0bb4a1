// Finding a node's live clip rectangle, and intersecting rectangles (ClipRect.h).
#include "host/scene/ClipRect.h"

#include <algorithm>

namespace host {

bool ClipOf(const Node& node, Rect& clip) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (dynamic_cast<const ClipRect*>(c) && c->IsActiveAndEnabled() && !c->IsDestroyed()) {
            clip = node.WorldRect();
            return true;
        }
    }
    return false;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace host
