// Making a copy of a template document's node tree, refused whole on any fault.
#include "host/scene/Template.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/Log.h"
#include "host/data/Json.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"

namespace host {

namespace {

constexpr const char* kTag = "Template";

enum class NodeField {
    Name,
    Active,
    Layer,
    AnchorMin,
    AnchorMax,
    Pivot,
    AnchoredPosition,
    SizeDelta,
    Rotation,
    Scale,
    Components,
    Children,
    Unknown
};

constexpr std::pair<std::string_view, NodeField> kNodeFields[] = {
    {"name", NodeField::Name},
    {"active", NodeField::Active},
    {"layer", NodeField::Layer},
    {"anchorMin", NodeField::AnchorMin},
    {"anchorMax", NodeField::AnchorMax},
    {"pivot", NodeField::Pivot},
    {"anchoredPosition", NodeField::AnchoredPosition},
    {"sizeDelta", NodeField::SizeDelta},
    {"rotation", NodeField::Rotation},
    {"scale", NodeField::Scale},
    {"components", NodeField::Components},
    {"children", NodeField::Children},
};

NodeField FieldOf(std::string_view key) {
    for (const auto& [name, field] : kNodeFields) {
        if (key == name) return field;
    }
    return NodeField::Unknown;
}

const std::vector<Json> kNoElements;

std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// A node's place in the template while checking it. The path string is only built for an error.
struct Where {
    const Where* parent = nullptr;
    std::string_view name;  // unused for the root
};

std::string PathOf(const Where& w) {
    if (!w.parent) return "";
    std::string up = PathOf(*w.parent);
    return up.empty() ? std::string(w.name) : up + "/" + std::string(w.name);
}

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

bool IsFiniteNumber(const Json& v) {
    return v.IsNumber() && std::isfinite(v.AsNumber());
}

bool IsVec2(const Json& v) {
    return v.IsArray() && v.Size() == 2 && IsFiniteNumber(v.At(0)) && IsFiniteNumber(v.At(1));
}

Vec2 ToVec2(const Json& v) {
    return {v.At(0).AsFloat(), v.At(1).AsFloat()};
}

// Everything about the document that needs no component made: its shape, the node fields and
// that every component type is known. Field values are the component readers' business.
class Checker {
  public:
    Checker(const std::string& file, const ComponentRegistry& registry)
        : file_(file), registry_(registry) {}

    bool Document(const Json& doc) {
        if (!doc.IsObject()) {
            error_ = file_ + ": a template must be a node object";
            return false;
        }
        const Where root;
        if (const char* why = NameFault(doc)) return Fail(root, "name", why);
        return Node(doc, root);
    }

    const std::string& Error() const { return error_; }

  private:
    static const char* NameFault(const Json& node) {
        const Json& name = node.Get("name");
        if (!name.IsString() || name.AsString().empty()) return "must be a non-empty string";
        if (name.AsString().find('/') != std::string::npos) return "must not contain '/'";
        return nullptr;
    }

    bool Fail(const Where& where, const std::string& field, const std::string& what) {
        error_ = file_ + ": node \"" + PathOf(where) + "\", " + field + ": " + what;
        return false;
    }

    // One pass over the node's members: templates are checked on every copy.
    bool Node(const Json& node, const Where& where) {
        const Json* components = nullptr;
        const Json* children = nullptr;
        for (const auto& [key, value] : node.Members()) {
            const char* why = nullptr;
            switch (FieldOf(key)) {
                case NodeField::Name:
                    break;  // checked by whoever named the node
                case NodeField::Active:
                    if (!value.IsBool()) why = "must be true or false";
                    break;
                case NodeField::Layer:
                    if (!value.IsString() || value.AsString().empty()) {
                        why = "must be a non-empty string";
                    }
                    break;
                case NodeField::Rotation:
                    if (!IsFiniteNumber(value)) why = "must be a number (degrees)";
                    break;
                case NodeField::Components:
                    components = &value;
                    break;
                case NodeField::Children:
                    children = &value;
                    break;
                case NodeField::Unknown:
                    why = "unknown field";
                    break;
                default:  // the rect transform's points
                    if (!IsVec2(value)) why = "must be [x, y]";
                    break;
            }
            if (why) return Fail(where, key, why);
        }
        return (!components || Components(*components, where)) &&
               (!children || Children(*children, where));
    }

    bool Components(const Json& list, const Where& where) {
        if (!list.IsArray()) return Fail(where, "components", "must be a list");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Json& c = list.At(i);
            if (!c.IsObject()) return Fail(where, Indexed("components", i), "must be an object");
            const Json& type = c.Get("type");
            if (!type.IsString()) {
                return Fail(where, Indexed("components", i) + ".type",
                            "must be a component type name");
            }
            if (!registry_.Knows(type.AsString())) {
                return Fail(where, Indexed("components", i) + ".type",
                            "unknown component type \"" + type.AsString() + "\"");
            }
        }
        return true;
    }

    bool Children(const Json& list, const Where& where) {
        if (!list.IsArray()) return Fail(where, "children", "must be a list");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Json& child = list.At(i);
            if (!child.IsObject()) {
                return Fail(where, Indexed("children", i), "must be a node object");
            }
            if (const char* why = NameFault(child)) {
                return Fail(where, Indexed("children", i) + ".name", why);
            }
            if (!Node(child, Where{&where, child.Get("name").AsString()})) return false;
        }
        return true;
    }

    const std::string& file_;
    const ComponentRegistry& registry_;
    std::string error_;
};

// Builds a checked document below a node, then resolves the references between its parts.
class Builder {
  public:
    Builder(const std::string& file, const ComponentRegistry& registry)
        : file_(file), registry_(registry) {}

    bool Build(const Json& doc, Node& node, const std::string& path) {
        nodes_.emplace_back(path, &node);
        node.SetLayer(node.Parent()->Layer());  // unless the node names its own
        const Json* components = nullptr;
        const Json* children = nullptr;
        for (const auto& [key, value] : doc.Members()) {
            switch (FieldOf(key)) {
                case NodeField::Active:
                    node.SetActive(value.AsBool());
                    break;
                case NodeField::Layer:
                    node.SetLayer(value.AsString());
                    break;
                case NodeField::AnchorMin:
                    node.SetAnchors(ToVec2(value), node.AnchorMax());
                    break;
                case NodeField::AnchorMax:
                    node.SetAnchors(node.AnchorMin(), ToVec2(value));
                    break;
                case NodeField::Pivot:
                    node.SetPivot(ToVec2(value));
                    break;
                case NodeField::AnchoredPosition:
                    node.SetAnchoredPosition(ToVec2(value));
                    break;
                case NodeField::SizeDelta:
                    node.SetSizeDelta(ToVec2(value));
                    break;
                case NodeField::Rotation:
                    node.SetRotation(value.AsFloat());
                    break;
                case NodeField::Scale:
                    node.SetScale(ToVec2(value));
                    break;
                case NodeField::Components:
                    components = &value;
                    break;
                case NodeField::Children:
                    children = &value;
                    break;
                case NodeField::Name:
                case NodeField::Unknown:
                    break;
            }
        }
        for (const Json& fields : components ? components->Elements() : kNoElements) {
            const std::string& type = fields.Get("type").AsString();
            FieldReader reader(fields, file_, path, type);
            registry_.Add(type, node, reader);
            if (reader.Failed()) return Fail(reader.Error());
            if (!reader.PendingRefs().empty()) referrers_.push_back(std::move(reader));
        }
        for (const Json& child : children ? children->Elements() : kNoElements) {
            const std::string& name = child.Get("name").AsString();
            if (!Build(child, *node.CreateChild(name), JoinPath(path, name))) return false;
        }
        return true;
    }

    bool ResolveReferences() {
        if (referrers_.empty()) return true;
        // One table for all lookups, so resolving stays linear in the template's size.
        struct Target {
            Node* node;
            bool ambiguous;
        };
        std::unordered_map<std::string_view, Target> byPath;
        byPath.reserve(nodes_.size());
        for (const auto& [path, node] : nodes_) {
            auto [it, added] = byPath.emplace(path, Target{node, false});
            if (!added) it->second.ambiguous = true;
        }
        for (FieldReader& reader : referrers_) {
            for (const auto& ref : reader.PendingRefs()) {
                auto it = byPath.find(ref.path);
                const std::string quoted = "\"" + ref.path + "\"";
                if (it == byPath.end()) {
                    reader.Fail(ref.field, "no node " + quoted + " in this template");
                } else if (it->second.ambiguous) {
                    reader.Fail(ref.field, "more than one node is at " + quoted);
                } else if (!ref.Assign(it->second.node)) {
                    reader.Fail(ref.field, "node " + quoted + " has no " + ref.needs);
                }
                if (reader.Failed()) return Fail(reader.Error());
            }
        }
        return true;
    }

    const std::string& Error() const { return error_; }

  private:
    bool Fail(const std::string& error) {
        error_ = error;
        return false;
    }

    const std::string& file_;
    const ComponentRegistry& registry_;
    std::vector<std::pair<std::string, Node*>> nodes_;  // template path, node; in tree order
    std::vector<FieldReader> referrers_;                // readers with references to resolve
    std::string error_;
};

}  // namespace

Node* InstantiateTemplate(const Json& doc, const std::string& file, Node& parent,
                          ComponentRegistry& registry, Log& log) {
    Checker checker(file, registry);
    if (!checker.Document(doc)) {
        log.Error(checker.Error(), kTag);
        return nullptr;
    }
    // The copy is made under a holder outside the tree: a refused copy is freed with it and no
    // hook ever sees a half-made one.
    Scene& scene = parent.GetScene();
    auto holder = std::make_unique<Node>(scene, "");
    holder->SetActive(false);
    holder->SetLayer(parent.Layer());
    Node* root = holder->CreateChild(doc.Get("name").AsString());
    Builder builder(file, registry);
    if (!builder.Build(doc, *root, "") || !builder.ResolveReferences()) {
        log.Error(builder.Error(), kTag);
        return nullptr;
    }
    root->SetParent(&parent);
    root->SetRotation(0);
    root->SetLocalPosition({0, 0});
    scene.CompleteCreation(*root);
    return root;
}

}  // namespace host
