// Preferred sizes, fitting a node to its text, and stacking a list's children (VerticalList.h).
#include "host/widgets/VerticalList.h"

#include "host/data/Json.h"
#include "host/scene/Node.h"
#include "host/scene/WidgetSupport.h"
#include "host/widgets/TextWidget.h"

namespace host {

// Works out how tall nodes should be and applies it. FitToText resizes its own node from its text,
// while VerticalList sizes and stacks its children. Layout and ContentHeight both take heights
// from PreferredHeightOf, but ContentHeight changes nothing: with stretched, wrapping texts it
// measures at their present widths, so Layout should have run first.
void LayoutSize::Describe(Json& out) const {
    if (preferredWidth >= 0) out.Set("preferredWidth", RoundedJson(preferredWidth));
    if (preferredHeight >= 0) out.Set("preferredHeight", RoundedJson(preferredHeight));
}

std::unique_ptr<Component> LayoutSize::CloneSettings() const {
    auto copy = std::make_unique<LayoutSize>();
    copy->preferredWidth = preferredWidth;
    copy->preferredHeight = preferredHeight;
    return copy;
}

void FitToText::Fit() {
    Node& node = GetNode();
    const auto* text = node.GetComponent<TextWidget>();
    if (!text) return;
    const float wanted = text->PreferredHeight() + padding;
    const Vec2 size = node.SizeDelta();
    // Changing the delta by the missing height works whatever the anchors add: a 40-high node with
    // delta -10 that wants 60 gets delta 10.
    node.SetSizeDelta({size.x, size.y + wanted - node.RectSize().y});
}

void FitToText::Describe(Json& out) const {
    out.Set("padding", RoundedJson(padding));
}

std::unique_ptr<Component> FitToText::CloneSettings() const {
    auto copy = std::make_unique<FitToText>();
    copy->padding = padding;
    return copy;
}

float VerticalList::PreferredHeightOf(const Node& child) {
    const auto* element = child.GetComponent<LayoutSize>();
    // A disabled LayoutSize or a negative height falls through to the text, then to the rectangle.
    if (element && element->IsActiveAndEnabled() && element->preferredHeight >= 0) {
        return element->preferredHeight;
    }
    const auto* text = child.GetComponent<TextWidget>();
    if (text && text->IsActiveAndEnabled()) return text->PreferredHeight();
    return child.RectSize().y;
}

void VerticalList::Layout() {
    const Node& list = GetNode();
    float y = paddingTop;  // distance from the list's top to the next child's top
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        Node& child = *list.ChildAt(i);
        if (!child.ActiveSelf()) continue;
        // Stretched, the width must be in place before a wrapping text can say its height.
        if (stretchWidth) {
            child.SetAnchors({0, child.AnchorMin().y}, {1, child.AnchorMax().y});
            // Between anchors 0 and 1 the delta is relative to the list's width: 200 wide with
            // paddings 10 and 20 leaves 170.
            child.SetSizeDelta({-(paddingLeft + paddingRight), child.SizeDelta().y});
        }
        const float height = PreferredHeightOf(child);
        // With both vertical anchors at the list's top, the delta below is the height itself and
        // positions count down from that edge.
        child.SetAnchors({child.AnchorMin().x, 1}, {child.AnchorMax().x, 1});
        child.SetSizeDelta({child.SizeDelta().x, height});
        const Vec2 pivot = child.Pivot();
        Vec2 position = child.AnchoredPosition();
        // The position places the pivot: at y = 10, a child 40 high with pivot 0.5 gets -10 - 20 =
        // -30.
        position.y = -y - height * (1 - pivot.y);
        // Uneven paddings move the pivot off its anchor point: 10 and 20 with pivot 0.5 give 10 -
        // 15 = -5.
        if (stretchWidth) position.x = paddingLeft - (paddingLeft + paddingRight) * pivot.x;
        child.SetAnchoredPosition(position);
        y += height + spacing;
    }
}

float VerticalList::ContentHeight() const {
    float total = paddingTop + paddingBottom;
    int count = 0;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        const Node& child = *GetNode().ChildAt(i);
        if (!child.ActiveSelf()) continue;
        total += PreferredHeightOf(child);
        ++count;
    }
    // Spacing goes only between active children, so three of them add two gaps and an empty list
    // is just its padding.
    return count > 0 ? total + spacing * static_cast<float>(count - 1) : total;
}

void VerticalList::Describe(Json& out) const {
    out.Set("spacing", RoundedJson(spacing));
}

}  // namespace host
