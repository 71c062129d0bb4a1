// TemplateShape: a template document checked once and laid out flat, ready to be copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/Vec2.h"
#include "host/data/Json.h"

namespace host {

// A template document (docs/templates.md) read once, where its file is read: its shape and node
// fields checked, its nodes listed in the order a copy makes them (each before its children),
// each with the fields it sets, its path from the root and its components' field objects, and
// the table of node paths that references are looked up in. A copy then only makes nodes and
// components; the component types and their fields are the scene's to check. It points into
// the document, so it is neither copied nor moved.
class TemplateShape {
  public:
    // Holds the document.
    explicit TemplateShape(Json doc);
    // Over a document the caller keeps for as long as the shape.
    struct Borrowed {};
    TemplateShape(const Json& doc, Borrowed);
    TemplateShape(const TemplateShape&) = delete;
    TemplateShape& operator=(const TemplateShape&) = delete;

    // The node fields a node sets; the others keep a new node's values.
    enum Field : uint16_t {
        kActive = 1 << 0,
        kLayer = 1 << 1,
        kAnchorMin = 1 << 2,
        kAnchorMax = 1 << 3,
        kPivot = 1 << 4,
        kAnchoredPosition = 1 << 5,
        kSizeDelta = 1 << 6,
        kRotation = 1 << 7,
        kScale = 1 << 8,
    };
    struct NodeForm {
        const std::string* name = nullptr;
        std::string path;  // from the root, "A/B"; "" for the root
        int parent = -1;   // index in Nodes(); -1 for the root
        uint16_t fields = 0;
        bool active = true;
        const std::string* layer = nullptr;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
        float rotation = 0;
        std::size_t firstComponent = 0, componentCount = 0;
    };
    struct ComponentForm {
        const Json* fields = nullptr;
        const std::string* type = nullptr;
        std::size_t node = 0;   // index in Nodes()
        std::size_t index = 0;  // in its node's list
    };
    // A path of the template, as a reference names it: the node there, unless two are.
    struct PathTarget {
        std::size_t node = 0;
        bool ambiguous = false;
    };

    const Json& Document() const { return *root_; }
    // Complete when there is no fault; else what was read before it.
    const std::vector<NodeForm>& Nodes() const { return nodes_; }
    const std::vector<ComponentForm>& Components() const { return components_; }
    const std::unordered_map<std::string_view, PathTarget>& Paths() const { return paths_; }

    // The first fault in the document, without the file's name ("node \"A\", rotation: must be
    // a number (degrees)"); empty when there is none. An unknown component type listed before
    // the fault (among the first ComponentsBeforeFault()) comes first.
    const std::string& Fault() const { return fault_; }
    std::size_t ComponentsBeforeFault() const { return componentsBeforeFault_; }

  private:
    void Read();
    bool ReadNode(const Json& node, int parent, std::string path);
    bool Fail(const std::string& path, const std::string& field, const std::string& what);

    Json doc_;  // when held
    const Json* root_;
    std::vector<NodeForm> nodes_;
    std::vector<ComponentForm> components_;
    std::unordered_map<std::string_view, PathTarget> paths_;
    std::string fault_;
    std::size_t componentsBeforeFault_ = 0;
};

}  // namespace host
