// Intersecting rectangles, for nested clips (ClipRect.h).
#include "host/scene/ClipRect.h"

#include <algorithm>

namespace host {

Rect Intersect(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace host
