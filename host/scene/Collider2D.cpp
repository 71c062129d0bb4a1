// Box colliders' bounds and hits, and point and ray queries over the live ones.
#include "host/scene/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/scene/Node.h"
#include "host/scene/Scene.h"

namespace host {

// Works out a collider's box in its node's local space and brings each point or ray into that
// space, so a turned or scaled box can be tested as an upright one. Physics2D walks the scene's
// collider list, skips those off the asked layers and puts the same tests to the rest.
void Collider2D::Box(Vec2& min, Vec2& max) const {
    const Rect r = GetNode().LocalRect();
    // Both sides must be positive for size to count. Size {40, 20} with offset {5, 0} gives min
    // {-15, -10} and max {25, 10}.
    if (size.x > 0 && size.y > 0) {
        min = offset - size * 0.5f;
        max = offset + size * 0.5f;
    } else {
        min = r.min + offset;
        max = r.max + offset;
    }
}

bool Collider2D::Contains(Vec2 world) const {
    Vec2 min, max;
    Box(min, max);
    const Vec2 p = GetNode().LocalToWorld().Inverse().Apply(world);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

std::optional<float> Collider2D::RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const {
    // In the box's own space the ray stays a straight line; slab test over both axes.
    const Affine2 toLocal = GetNode().LocalToWorld().Inverse();
    const Vec2 o = toLocal.Apply(origin);
    const Vec2 end = toLocal.Apply(origin + direction * maxDistance);
    const Vec2 d = end - o;
    Vec2 min, max;
    Box(min, max);
    // Entry and exit as fractions of the segment, so hits behind the origin or past maxDistance
    // drop out.
    float t0 = 0, t1 = 1;
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, mins[2] = {min.x, min.y},
                maxs[2] = {max.x, max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this axis's slab: dividing would blow up, so the origin must already lie
        // between the sides.
        if (std::fabs(ds[axis]) < 1e-9f) {
            if (os[axis] < mins[axis] || os[axis] > maxs[axis]) return std::nullopt;
            continue;
        }
        float a = (mins[axis] - os[axis]) / ds[axis];
        float b = (maxs[axis] - os[axis]) / ds[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    // A fraction turned back into world distance: with maxDistance 10 and a box from 4 to 6 along
    // the ray, t0 is 0.4 and the result 4. An origin inside the box gives 0.
    return t0 * maxDistance;
}

namespace {
bool OnLayers(const Collider2D& c, const std::vector<std::string>& layers) {
    return layers.empty() ||
           std::find(layers.begin(), layers.end(), c.GetNode().Layer()) != layers.end();
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 world,
                                    const std::vector<std::string>& layers) {
    for (Collider2D* c : scene.Hits().colliders) {
        if (OnLayers(*c, layers) && c->Contains(world)) return c;
    }
    return nullptr;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction,
                                               float maxDistance,
                                               const std::vector<std::string>& layers) {
    if (direction.Length() < 1e-9f) {
        Collider2D* c = OverlapPoint(scene, origin, layers);
        if (!c) return std::nullopt;
        return RaycastHit2D{c, origin, 0};
    }
    const Vec2 unit = direction * (1.0f / direction.Length());
    std::optional<RaycastHit2D> best;
    for (Collider2D* c : scene.Hits().colliders) {
        if (!OnLayers(*c, layers)) continue;
        const auto d = c->RayDistance(origin, unit, maxDistance);
        // Strictly nearer wins, so at equal distances the collider earlier in the list is kept.
        if (d && (!best || *d < best->distance)) best = RaycastHit2D{c, origin + unit * *d, *d};
    }
    return best;
}

}  // namespace host
