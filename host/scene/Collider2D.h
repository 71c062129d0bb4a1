// Collider2D, a box collider on a layer, and Physics2D's point and ray queries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/Vec2.h"
#include "host/scene/Component.h"

namespace host {

class Scene;

// A box collider: its node's rectangle (or `size` when set), on the node's layer.
class Collider2D : public Component {
  public:
    Vec2 size{0, 0};  // zero: the node's rectangle
    Vec2 offset{0, 0};

    // Whether the world point lies inside the box, turned and scaled with its node.
    bool Contains(Vec2 world) const;
    // Where the segment from `origin` along `direction` (unit length) first enters the box,
    // as a distance along it; none when it misses within `maxDistance`.
    std::optional<float> RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const;

  private:
    void Box(Vec2& min, Vec2& max) const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
};

// Queries against the live colliders on the named layers (an empty list means every layer).
class Physics2D {
  public:
    // The first collider, in tree order, containing the point.
    static Collider2D* OverlapPoint(Scene& scene, Vec2 world,
                                    const std::vector<std::string>& layers);
    // The nearest collider the ray meets; a zero direction is a point query at `origin`.
    static std::optional<RaycastHit2D> Raycast(Scene& scene, Vec2 origin, Vec2 direction,
                                               float maxDistance,
                                               const std::vector<std::string>& layers);
};

}  // namespace host
