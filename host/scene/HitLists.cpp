// Collecting the scene's live colliders, touch targets and the gates above them (HitLists.h).
#include "host/scene/HitLists.h"

#include "host/scene/Collider2D.h"
#include "host/scene/GroupOpacity.h"
#include "host/scene/Scene.h"

namespace host {

void HitLists::Collect(const Scene& scene) {
    colliders.clear();
    targets.clear();
    gates.clear();
    surfaces.clear();
    groups.clear();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) Visit(*scene.RootAt(i), -1, true);
}

void HitLists::Visit(const Node& node, int gate, bool touchable) {
    if (!node.ActiveSelf()) return;
    // Below a node marked for destruction nothing takes touches; its colliders still answer
    // until their own node is marked.
    touchable = touchable && !node.IsDestroyed();
    const auto firstSurface = static_cast<uint32_t>(surfaces.size());
    const auto firstGroup = static_cast<uint32_t>(groups.size());
    bool clips = false;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetHitRole() == HitRole::Collides) {
            if (!c->IsDestroyed() && !node.IsDestroyed()) {
                colliders.push_back(static_cast<Collider2D*>(const_cast<Component*>(c)));
            }
            continue;
        }
        if (!touchable) continue;
        if (c->GetHitRole() == HitRole::Touched && !c->IsDestroyed()) {
            surfaces.push_back(c->AsTouchSurface());
        }
        // A group marked for destruction still fades its subtree and lets touches through
        // until it goes; a clip marked for destruction no longer clips touches.
        if (c->GetDrawRole() == DrawRole::Fades) {
            groups.push_back(static_cast<const GroupOpacity*>(c));
        } else if (c->GetDrawRole() == DrawRole::Clips && !c->IsDestroyed()) {
            clips = true;
        }
    }
    if (touchable) {
        const auto endGroup = static_cast<uint32_t>(groups.size());
        if (clips || endGroup > firstGroup) {
            gates.push_back({&node, gate, clips, firstGroup, endGroup});
            gate = static_cast<int>(gates.size()) - 1;
        }
        const auto endSurface = static_cast<uint32_t>(surfaces.size());
        if (endSurface > firstSurface) targets.push_back({&node, gate, firstSurface, endSurface});
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.ChildAt(i), gate, touchable);
}

}  // namespace host
