#include "host/GroupOpacity.h"

#include <algorithm>

#include "host/Json.h"
#include "host/Node.h"
#include "host/WidgetSupport.h"

namespace host {

void GroupOpacity::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

void GroupOpacity::Describe(Json& out) const {
    out.Set("alpha", RoundedJson(alpha_));
    if (!blocksRaycasts) out.Set("blocksRaycasts", false);
}

float InheritedAlpha(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const GroupOpacity*>(n->ComponentAt(i));
            if (group && group->IsActiveAndEnabled()) alpha *= group->Alpha();
        }
    }
    return alpha;
}

}  // namespace host
