// AlphaTarget: a component whose opacity can be animated.
#pragma once

namespace host {

// A component whose opacity can be animated (a sprite, a label, a group that fades).
class AlphaTarget {
  public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float a) = 0;
};

}  // namespace host
