#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/data/Json.h"

// Readers of the runner's scene dumps ("dump scene FILE").
namespace testing_support {

// The node at `path` ("UIRoot/MiddleCanvas/Screen/Child") in a scene dump; null when absent.
inline host::Json NodeIn(const host::Json& scene, const std::string& path) {
    const host::Json* at = nullptr;
    const std::vector<host::Json>* level = &scene.Get("roots").Elements();
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        at = nullptr;
        for (const auto& n : *level) {
            if (n.Get("name").AsString() == part) at = &n;
        }
        if (!at) return {};
        if (slash == std::string::npos) break;
        level = &at->Get("children").Elements();
        start = slash + 1;
    }
    return at ? *at : host::Json();
}

// The first text a node's components show.
inline std::string TextOf(const host::Json& node) {
    for (const auto& c : node.Get("components").Elements()) {
        if (c.Contains("text")) return c.Get("text").AsString();
    }
    return {};
}

// The world centre of a node in a scene dump.
inline std::pair<double, double> CentreOf(const host::Json& node) {
    const host::Json& r = node.Get("rect");
    return {(r.At(0).AsNumber() + r.At(2).AsNumber()) / 2,
            (r.At(1).AsNumber() + r.At(3).AsNumber()) / 2};
}

}  // namespace testing_support
