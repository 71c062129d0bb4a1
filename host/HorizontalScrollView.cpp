/*
 * Slides a content node sideways inside its view in answer to drag events. ContentSpan measures
 * the content afresh from the node transforms, so no scroll offset is stored here, and Shift does
 * the moving. A drag moves the content freely, then reads the clamped position and writes it back,
 * which pulls an overshoot to the nearer end.
 */
#include "host/HorizontalScrollView.h"

#include <algorithm>

#include "host/Json.h"
#include "host/Node.h"
#include "host/WidgetSupport.h"

namespace host {

namespace {

using Listeners = std::vector<HorizontalScrollView::DragListener>;

// Takes out only the first equal entry, so a listener added twice needs two removals.
void RemoveFirst(Listeners& list, const HorizontalScrollView::DragListener& listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

void Notify(const Listeners& list, const PointerData& data) {
    const Listeners copy = list;  // a listener may change the list
    for (const auto& listener : copy) listener(data);
}

}  // namespace

HorizontalScrollView::Span HorizontalScrollView::ContentSpan() const {
    if (!content) return {};
    const Rect local = content->LocalRect();
    const Affine2 toView = GetNode().LocalToWorld().Inverse() * content->LocalToWorld();
    // All four corners are mapped because rotated or mirrored content can have its leftmost point
    // at any of them.
    const float xs[4] = {toView.Apply(local.min).x, toView.Apply({local.max.x, local.min.y}).x,
                         toView.Apply(local.max).x, toView.Apply({local.min.x, local.max.y}).x};
    const auto [lo, hi] = std::minmax_element(xs, xs + 4);
    return {*lo, *hi - *lo};
}

float HorizontalScrollView::NormalizedPosition() const {
    const Span span = ContentSpan();
    const float scrollable = span.width - GetNode().RectSize().x;
    if (!content || scrollable <= 0) return 0;
    // With a view from 0 to 100 and content 300 wide at left -50: (0 + 50) / 200 = 0.25.
    return std::clamp((GetNode().LocalRect().min.x - span.left) / scrollable, 0.0f, 1.0f);
}

void HorizontalScrollView::SetNormalizedPosition(float position) {
    if (!content) return;
    const Span span = ContentSpan();
    // Content that fits gets 0 here, so its left edge goes to the view's left edge whatever the
    // position.
    const float scrollable = std::max(span.width - GetNode().RectSize().x, 0.0f);
    const float left = GetNode().LocalRect().min.x - std::clamp(position, 0.0f, 1.0f) * scrollable;
    Shift(left - span.left);
}

void HorizontalScrollView::Shift(float dx) {
    if (!content || dx == 0) return;
    const float viewScale = GetNode().WorldScale().x;
    const float parentScale = content->Parent() ? content->Parent()->WorldScale().x : 1.0f;
    if (parentScale == 0) return;
    Vec2 p = content->AnchoredPosition();
    // View units times the view's scale are world units; dividing by the parent's scale gives the
    // parent's units.
    p.x += dx * viewScale / parentScale;
    content->SetAnchoredPosition(p);
}

void HorizontalScrollView::AddBeginDragListener(const DragListener& listener) {
    beginListeners_.push_back(listener);
}

void HorizontalScrollView::RemoveBeginDragListener(const DragListener& listener) {
    RemoveFirst(beginListeners_, listener);
}

void HorizontalScrollView::AddEndDragListener(const DragListener& listener) {
    endListeners_.push_back(listener);
}

void HorizontalScrollView::RemoveEndDragListener(const DragListener& listener) {
    RemoveFirst(endListeners_, listener);
}

void HorizontalScrollView::OnBeginDrag(const PointerData& data) {
    dragging_ = true;
    Notify(beginListeners_, data);
}

void HorizontalScrollView::OnDrag(const PointerData& data) {
    const float viewScale = GetNode().WorldScale().x;
    if (viewScale == 0) return;
    Shift(data.delta.x / viewScale);
    SetNormalizedPosition(NormalizedPosition());  // back inside the ends
}

void HorizontalScrollView::OnEndDrag(const PointerData& data) {
    // Cleared before the listeners run, so they already see IsDragging() false.
    dragging_ = false;
    Notify(endListeners_, data);
}

void HorizontalScrollView::Describe(Json& out) const {
    out.Set("normalizedPosition", RoundedJson(NormalizedPosition()));
}

}  // namespace host
