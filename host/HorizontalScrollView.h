#pragma once

#include <vector>

#include "host/Callback.h"
#include "host/Component.h"
#include "host/EventSystem.h"

namespace host {

// A strip wider than its view that a horizontal drag slides, kept so that the view never shows
// past either end of it. Its node's rectangle is the view; `content` is usually a child.
class HorizontalScrollView : public Component, public PointerHandler {
  public:
    using DragListener = Callback<const PointerData&>;

    Node* content = nullptr;

    // 0: the content's left end at the view's left edge; 1: its right end at the right edge.
    // Content no wider than the view reads 0.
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
    void OnDisabled() override { dragging_ = false; }

  private:
    struct Span {
        float left = 0, width = 0;
    };
    // The content's horizontal extent in the view's own space.
    Span ContentSpan() const;
    // Slides the content by `dx` view units.
    void Shift(float dx);

    std::vector<DragListener> beginListeners_, endListeners_;
    bool dragging_ = false;
};

}  // namespace host
