// TweenDriver: what one tween moves, and makers for each kind of target.
#pragma once

#include <memory>
#include <vector>

#include "host/core/Vec2.h"
#include "host/motion/Tween.h"

namespace host {

class Component;
class Node;

namespace detail {

// What a tween moves. The engine owns the timing; a driver only reads the start and writes the
// value for a progress.
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    // Reads the start value; false when there is nothing left to drive.
    virtual bool Begin(Node& node) = 0;
    // Writes the value at eased progress `p` (0 start, 1 end; the back eases go past both).
    // False when the target has gone.
    virtual bool Apply(Node& node, float p) = 0;
};

// The axes of `property` that `axis` names, towards `end`.
std::unique_ptr<TweenDriver> MakePropertyDriver(NodeProperty property, Axis axis, Vec2 end);
std::unique_ptr<TweenDriver> MakeFloatDriver(Function<float()> get, Function<void(float)> set,
                                             float end);
// `component` must implement AlphaTarget.
std::unique_ptr<TweenDriver> MakeAlphaDriver(const Component& component, float end);
// Adds the offsets of `path` (see Shake.h) to the anchored position, or with `rotation` to the
// rotation (the path's x, in degrees).
std::unique_ptr<TweenDriver> MakeShakeDriver(bool rotation, std::vector<Vec2> path);

}  // namespace detail
}  // namespace host
