// GroupOpacity: fades a node's subtree at once and can let touches pass through it.
#pragma once

#include "host/scene/AlphaTarget.h"
#include "host/scene/Component.h"

namespace host {

// Fades everything drawn at and below its node at once, and can make that subtree let touches
// through to what lies behind it.
class GroupOpacity : public Component, public AlphaTarget {
  public:
    // False: nothing at or below this node takes touches.
    bool blocksRaycasts = true;

    float Alpha() const override { return alpha_; }
    void SetAlpha(float a) override;

    void Describe(Json& out) const override;

  private:
    float alpha_ = 1;
};

}  // namespace host
