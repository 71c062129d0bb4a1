// Sliding a scroll view's content by drags within its ends, and its drag listeners.
#include "host/widgets/ScrollView.h"

#include <algorithm>

#include "host/data/Json.h"
#include "host/scene/Node.h"
#include "host/scene/WidgetSupport.h"

namespace host {

namespace {

using Listeners = std::vector<ScrollView::DragListener>;

// Erases a single entry equal to `listener`, so a listener added twice must be removed twice; one
// that isn't in the list is ignored.
void RemoveFirst(Listeners& list, const ScrollView::DragListener& listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

// Since the round runs over the copy, a listener removed during it is still called this time, and
// one added waits for the next.
void Notify(const Listeners& list, const PointerData& data) {
    const Listeners copy = list;  // a listener may change the list
    for (const auto& listener : copy) listener(data);
}

}  // namespace

float ScrollView::Along(Vec2 v) const {
    return axis_ == ScrollAxis::Horizontal ? v.x : -v.y;
}

ScrollView::Span ScrollView::ContentSpan() const {
    if (!content) return {};
    const Rect local = content->LocalRect();
    const Affine2 toView = GetNode().LocalToWorld().Inverse() * content->LocalToWorld();
    // All four corners are measured, because a content turned relative to the view can have its
    // extremes at any of them.
    const float s[4] = {
        Along(toView.Apply(local.min)), Along(toView.Apply({local.max.x, local.min.y})),
        Along(toView.Apply(local.max)), Along(toView.Apply({local.min.x, local.max.y}))};
    const auto [lo, hi] = std::minmax_element(s, s + 4);
    return {*lo, *hi - *lo};
}

ScrollView::Span ScrollView::ViewSpan() const {
    const Rect r = GetNode().LocalRect();
    // For a vertical view -y swaps the ends: y from -100 to 0 gives a = 100 and b = 0, hence start
    // 0 and length 100.
    const float a = Along(r.min), b = Along(r.max);
    return {std::min(a, b), std::max(a, b) - std::min(a, b)};
}

float ScrollView::NormalizedPosition() const {
    const Span span = ContentSpan(), view = ViewSpan();
    const float scrollable = span.length - view.length;
    if (!content || scrollable <= 0) return 0;
    // With the view starting at 0 and 100 long, and content starting at -50 and 300 long, this is
    // 50 / 200 = 0.25.
    return std::clamp((view.start - span.start) / scrollable, 0.0f, 1.0f);
}

void ScrollView::SetNormalizedPosition(float position) {
    if (!content) return;
    const Span span = ContentSpan(), view = ViewSpan();
    const float scrollable = std::max(span.length - view.length, 0.0f);
    // The inverse of NormalizedPosition: 0.25 of 200 scrollable units puts the content's start 50
    // before the view's. Content shorter than the view has nothing to scroll, so it lands at the
    // view's start whatever the position.
    const float start = view.start - std::clamp(position, 0.0f, 1.0f) * scrollable;
    Shift(start - span.start);
}

void ScrollView::Shift(float ds) {
    if (!content || ds == 0) return;
    const bool horizontal = axis_ == ScrollAxis::Horizontal;
    const Vec2 viewScale = GetNode().WorldScale();
    const Vec2 parentScale = content->Parent() ? content->Parent()->WorldScale() : Vec2{1, 1};
    // The anchored position counts in the parent's units while `ds` is in the view's, so the shift
    // goes through world scale: 10 units at view scale 2 under a parent of scale 4 move it by 5. A
    // parent scale of zero would divide by zero, hence the early return.
    const float along = horizontal ? parentScale.x : parentScale.y;
    if (along == 0) return;
    Vec2 p = content->AnchoredPosition();
    if (horizontal) {
        p.x += ds * viewScale.x / along;
    } else {
        p.y -= ds * viewScale.y / along;  // further down the column is lower on the canvas
    }
    content->SetAnchoredPosition(p);
}

void ScrollView::AddBeginDragListener(const DragListener& listener) {
    beginListeners_.push_back(listener);
}

void ScrollView::RemoveBeginDragListener(const DragListener& listener) {
    RemoveFirst(beginListeners_, listener);
}

void ScrollView::AddEndDragListener(const DragListener& listener) {
    endListeners_.push_back(listener);
}

void ScrollView::RemoveEndDragListener(const DragListener& listener) {
    RemoveFirst(endListeners_, listener);
}

void ScrollView::OnBeginDrag(const PointerData& data) {
    // Set before the listeners run, so they already read IsDragging() as true; OnEndDrag clears it
    // first in the same way.
    dragging_ = true;
    Notify(beginListeners_, data);
}

void ScrollView::OnDrag(const PointerData& data) {
    const Vec2 scale = GetNode().WorldScale();
    const float viewScale = axis_ == ScrollAxis::Horizontal ? scale.x : scale.y;
    if (viewScale == 0) return;
    Shift(Along(data.delta) / viewScale);
    // Reading clamps to 0..1 and setting places the content there, so content dragged 20 units
    // past its start reads 0 and slides back by 20.
    SetNormalizedPosition(NormalizedPosition());  // back inside the ends
}

void ScrollView::OnEndDrag(const PointerData& data) {
    dragging_ = false;
    Notify(endListeners_, data);
}

void ScrollView::Describe(Json& out) const {
    out.Set("normalizedPosition", RoundedJson(NormalizedPosition()));
}

}  // namespace host
