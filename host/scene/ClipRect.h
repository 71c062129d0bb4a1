// ClipRect: clips drawing and touches at and below its node to the node's rectangle.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/Node.h"

namespace host {

// Clips what is drawn at and below its node to the node's rectangle (its upright bounds on the
// canvas), as a scroll view's viewport does; nested clips intersect. What is clipped away cannot
// be touched either: a touch outside the rectangle finds nothing below the node.
class ClipRect : public Component {};

// The part of `a` inside `b`; empty (min past max) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace host
