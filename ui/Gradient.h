// Gradient: a vertical colour gradient over the text or image on the same node.
#pragma once

#include <vector>

#include "host/core/Vec2.h"
#include "host/scene/Component.h"
#include "host/scene/DrawList.h"

// A vertical colour gradient over the text or image on the same node.
class Gradient : public host::Component {
  public:
    struct Vertex {
        host::Vec2 position;
        host::Color color;
    };

    // Template fields, 8 bits per channel in the template.
    host::Color topColor{1, 1, 1, 1};
    host::Color bottomColor{0, 0, 0, 1};

    // Recolours the vertices of one mesh: bottom colour at the lowest vertex, top colour at the
    // highest, linear in between.
    void ModifyMesh(std::vector<Vertex>& vertices) const;
};
