// HorizontalScrollView: a strip wider than its view that a horizontal drag slides.
#pragma once

#include "host/widgets/ScrollView.h"

namespace host {

// A strip wider than its view that a horizontal drag slides.
class HorizontalScrollView : public ScrollView {
  public:
    HorizontalScrollView() : ScrollView(ScrollAxis::Horizontal) {}
};

}  // namespace host
