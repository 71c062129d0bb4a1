// Sizing a root to the screen and widening a backdrop past the layout column (WindowFit.h).
#include "host/runtime/WindowFit.h"

#include <algorithm>

#include "host/runtime/Host.h"

namespace host {

void ScreenFit::Fit() {
    GetNode().SetSizeDelta(GetHost().CanvasSize());
}

void WindowFill::Fit() {
    Node& node = GetNode();
    if (!measured_) {
        ownSizeDelta_ = node.SizeDelta();
        measured_ = true;
    }
    Node* parent = node.Parent();
    if (!parent) return;
    const Host& host = GetHost();
    const float bands = host.CanvasSize().x - host.ColumnSize().x;
    // In the parent's own units, so a screen scaled by its opening animation is still covered.
    const float local = parent->RectSize().x, world = parent->WorldRect().Size().x;
    const float perUnit = local > 0 && world > 0 ? local / world : 1.0f;
    node.SetSizeDelta({ownSizeDelta_.x + std::max(0.0f, bands) * perUnit, ownSizeDelta_.y});
}

}  // namespace host
