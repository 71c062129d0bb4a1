// Recolouring a mesh's vertices from the bottom colour to the top one (Gradient.h).
#include "ui/Gradient.h"

#include <algorithm>

void Gradient::ModifyMesh(std::vector<Vertex>& vertices) const {
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    float top = vertices[0].position.y;
    float bottom = top;
    for (const Vertex& v : vertices) {
        if (v.position.y > top) {
            top = v.position.y;
        } else if (v.position.y < bottom) {
            bottom = v.position.y;
        }
    }
    const float height = top - bottom;
    for (Vertex& v : vertices) {
        // A flat mesh takes the bottom colour throughout.
        const float t = height > 0 ? std::clamp((v.position.y - bottom) / height, 0.0f, 1.0f) : 0;
        // The old vertex colour is replaced, alpha included. With bottom 10 and top 30, y = 15
        // gives t = 0.25, a quarter of the way to topColor.
        v.color = {bottomColor.r + (topColor.r - bottomColor.r) * t,
                   bottomColor.g + (topColor.g - bottomColor.g) * t,
                   bottomColor.b + (topColor.b - bottomColor.b) * t,
                   bottomColor.a + (topColor.a - bottomColor.a) * t};
    }
}
