// ScrollView: content longer than its view, slid by drags along one axis.
#pragma once

#include <vector>

#include "host/core/Callback.h"
#include "host/scene/Component.h"
#include "host/widgets/EventSystem.h"

namespace host {

enum class ScrollAxis { Horizontal, Vertical };

// Content longer than its view along one axis, slid by drags along that axis and kept so that
// the view never shows past either end of it. Its node's rectangle is the view; `content` is
// usually a child (often of a clipping viewport). HorizontalScrollView and VerticalScrollView
// are its two kinds.
class ScrollView : public Component, public PointerHandler {
  public:
    using DragListener = Callback<const PointerData&>;

    Node* content = nullptr;

    ScrollAxis Axis() const { return axis_; }
    // 0: the content's start (left end, or top) at the view's start edge; 1: its far end at the
    // view's far edge. Content no longer than the view reads 0.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    bool IsDragging() const { return dragging_; }

    void AddBeginDragListener(const DragListener& listener);
    void RemoveBeginDragListener(const DragListener& listener);
    void AddEndDragListener(const DragListener& listener);
    void RemoveEndDragListener(const DragListener& listener);

    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void Describe(Json& out) const override;

  protected:
    explicit ScrollView(ScrollAxis axis) : axis_(axis) {}
    void OnDisabled() override { dragging_ = false; }

  private:
    // Places along the axis are measured from the start: x for horizontal, -y for vertical.
    struct Span {
        float start = 0, length = 0;
    };
    float Along(Vec2 v) const;
    // The content's extent in the view's own space, and the view's own.
    Span ContentSpan() const;
    Span ViewSpan() const;
    // Slides the content by `ds` view units towards its far end's side.
    void Shift(float ds);

    ScrollAxis axis_;
    std::vector<DragListener> beginListeners_, endListeners_;
    bool dragging_ = false;
};

}  // namespace host
