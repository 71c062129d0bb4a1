// HitLists: the live colliders and touch targets in tree order, for hit tests and raycasts.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class Collider2D;
class GroupOpacity;
class Node;
class Scene;
class TouchSurface;

// What a hit test or a raycast can find, collected in one walk of the tree, so a query looks
// at nothing else. The scene collects them again only after the tree or a component's
// liveness changed (a node or component marked for destruction counts); what can change
// without that (a surface's raycastTarget, a group's blocksRaycasts, a collider's layer, every
// rectangle) is read by the query itself.
struct HitLists {
    // A node that can keep touches from the nodes at and below it: it holds a live group
    // opacity (which may let touches through) or a live clip rectangle (touches outside it
    // miss). `parent` is the nearest gate above it, -1 at the top.
    struct Gate {
        const Node* node = nullptr;
        int parent = -1;
        bool clips = false;
        uint32_t firstGroup = 0, endGroup = 0;  // its groups, in `groups`
    };
    // A node with a live touch surface, under `gate` (its own, when it is one; -1 for none).
    struct Target {
        const Node* node = nullptr;
        int gate = -1;
        uint32_t firstSurface = 0, endSurface = 0;  // its surfaces, in `surfaces`
    };

    // Live colliders on nodes not marked for destruction, in tree order (a node's components
    // in the order they were added, then its children).
    std::vector<Collider2D*> colliders;
    // Touch targets in tree order, at and below active nodes none of which is marked for
    // destruction; a hit test walks them backwards, front-most first.
    std::vector<Target> targets;
    std::vector<Gate> gates;
    std::vector<const TouchSurface*> surfaces;
    std::vector<const GroupOpacity*> groups;

    // Empties the lists (keeping their capacity) and fills them from the scene's roots.
    void Collect(const Scene& scene);

  private:
    void Visit(const Node& node, int gate, bool touchable);
};

}  // namespace host
