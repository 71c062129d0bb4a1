// TextOutline: an outline around the text on the same node.
#pragma once

#include <memory>

#include "host/core/Vec2.h"
#include "host/scene/Component.h"
#include "host/scene/DrawList.h"

namespace host {

// An outline around the text on the same node: its colour and how far it reaches.
class TextOutline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};

  protected:
    std::unique_ptr<Component> CloneSettings() const override {
        auto copy = std::make_unique<TextOutline>();
        copy->effectColor = effectColor;
        copy->effectDistance = effectDistance;
        return copy;
    }
};

}  // namespace host
