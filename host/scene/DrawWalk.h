// DrawWalk: builds a frame's draw list in one walk down the scene tree.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "host/scene/DrawList.h"
#include "host/scene/Node.h"

namespace host {

class Scene;

// Builds a frame's draw list in one walk down the tree that carries each node's placement, the
// clip in force and the group opacities above it, so no drawable looks at its ancestors. Keeps
// its working space from frame to frame.
class DrawWalk {
  public:
    // Clears `list` (keeping its capacity) and fills it with the scene's items, back to front.
    void Build(const Scene& scene, DrawList& list);

  private:
    void Visit(const Node& node, const Placement* parent, bool clipped, const Rect& clip);
    float AlphaHere() const;

    DrawList* list_ = nullptr;
    // The alphas of the live groups on the path from the root, each node's in component order;
    // `groupNodes_` holds where each node's run of them begins and ends.
    std::vector<float> alphas_;
    std::vector<std::pair<std::size_t, std::size_t>> groupNodes_;
};

}  // namespace host
