// VerticalScrollView: a column taller than its view that a vertical drag slides.
#pragma once

#include "host/widgets/ScrollView.h"

namespace host {

// A column taller than its view that a vertical drag slides; it starts with its top showing.
class VerticalScrollView : public ScrollView {
  public:
    VerticalScrollView() : ScrollView(ScrollAxis::Vertical) {}
};

}  // namespace host
