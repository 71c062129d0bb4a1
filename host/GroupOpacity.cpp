/*
 * Clamps alpha to 0 to 1 when it is set and describes it as JSON, adding blocksRaycasts only when
 * false.
 */
#include "host/GroupOpacity.h"

#include <algorithm>

#include "host/Json.h"
#include "host/WidgetSupport.h"

namespace host {

void GroupOpacity::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

void GroupOpacity::Describe(Json& out) const {
    out.Set("alpha", RoundedJson(alpha_));
    if (!blocksRaycasts) out.Set("blocksRaycasts", false);
}

}  // namespace host
