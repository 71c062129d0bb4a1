#pragma once

#include "host/DrawList.h"

namespace host {

// A component that puts something on the screen. The host asks every live drawable once per
// frame, in tree order, so later siblings draw over earlier ones.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void AppendDrawItems(DrawList& list) const = 0;
};

}  // namespace host
