// The scene tree as JSON, node by node, with rounded numbers (SceneDump.h).
#include "host/scene/SceneDump.h"

#include <cmath>

#include "host/core/Clock.h"
#include "host/scene/HostServices.h"
#include "host/scene/Scene.h"

namespace host {

namespace {
Json Rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return Json(r == 0 ? 0.0 : r);  // no "-0"
}
}  // namespace

Json DumpNode(const Node& node) {
    Json out = Json::MakeObject();
    out.Set("name", node.Name());
    out.Set("active", node.ActiveSelf());
    out.Set("activeInHierarchy", node.ActiveInHierarchy());
    if (node.Layer() != "Default") out.Set("layer", node.Layer());
    const Rect r = node.WorldRect();
    Json rect = Json::MakeArray();
    // Two corners, not a corner and a size: a node from (10, 20) to (110, 70) gives [10, 20, 110,
    // 70].
    for (float v : {r.min.x, r.min.y, r.max.x, r.max.y}) rect.Push(Rounded(v));
    out.Set("rect", std::move(rect));
    // Turn and scale only where a node has them, so the common case stays short.
    if (node.Rotation() != 0) out.Set("rotation", Rounded(node.Rotation()));
    if (node.Scale() != Vec2{1, 1}) {
        Json scale = Json::MakeArray();
        scale.Push(Rounded(node.Scale().x));
        scale.Push(Rounded(node.Scale().y));
        out.Set("scale", std::move(scale));
    }
    // Without components the key is left out rather than set to an empty list; "children" below
    // follows the same rule.
    if (node.ComponentCount() > 0) {
        Json components = Json::MakeArray();
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            const Component* c = node.ComponentAt(i);
            Json entry = Json::MakeObject();
            entry.Set("kind", c->Kind());
            if (!c->Enabled()) entry.Set("enabled", false);
            c->Describe(entry);
            components.Push(std::move(entry));
        }
        out.Set("components", std::move(components));
    }
    if (node.ChildCount() > 0) {
        Json children = Json::MakeArray();
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            children.Push(DumpNode(*node.ChildAt(i)));
        out.Set("children", std::move(children));
    }
    return out;
}

Json DumpScene(HostServices& host) {
    Json out = Json::MakeObject();
    out.Set("frame", host.GetClock().FrameCount());
    out.Set("time", Rounded(host.GetClock().Time()));
    Json roots = Json::MakeArray();
    Scene& scene = host.GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.Push(DumpNode(*scene.RootAt(i)));
    out.Set("roots", std::move(roots));
    return out;
}

}  // namespace host
