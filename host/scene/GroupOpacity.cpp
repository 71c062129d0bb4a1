// A group opacity's alpha and what it shows of itself in a scene dump (GroupOpacity.h).
#include "host/scene/GroupOpacity.h"

#include <algorithm>

#include "host/data/Json.h"
#include "host/scene/WidgetSupport.h"

namespace host {

void GroupOpacity::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

void GroupOpacity::Describe(Json& out) const {
    out.Set("alpha", RoundedJson(alpha_));
    // Written only when it differs from the default.
    if (!blocksRaycasts) out.Set("blocksRaycasts", false);
}

}  // namespace host
