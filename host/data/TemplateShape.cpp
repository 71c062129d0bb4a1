// Checking a template document's shape once and laying its nodes out flat (TemplateShape.h).
#include "host/data/TemplateShape.h"

#include <cmath>
#include <utility>

namespace host {

namespace {

// Turns a tree of JSON nodes into flat lists of nodes and components, checking the shape on the
// way and stopping at the first fault. Both constructors lead to Read, which checks the root's
// name and starts the recursive ReadNode; once the whole tree has passed, it indexes the nodes by
// path. Nodes and components keep pointers into the document instead of copies, so the document
// must stay in place and unchanged while they are used.
enum class NodeField { Name, Components, Children, Active, Layer, Rotation, Point, Unknown };

// Point fields share one kind and are told apart by `bit`. A zero bit marks a field that leaves no
// trace in the node's `fields` mask.
struct FieldName {
    std::string_view name;
    NodeField kind;
    uint16_t bit;  // for the fields a node sets
};

// A key not listed here is a fault, not ignored. A new Point field also needs a case in PointOf,
// whose default is `scale`.
constexpr FieldName kNodeFields[] = {
    {"name", NodeField::Name, 0},
    {"active", NodeField::Active, TemplateShape::kActive},
    {"layer", NodeField::Layer, TemplateShape::kLayer},
    {"anchorMin", NodeField::Point, TemplateShape::kAnchorMin},
    {"anchorMax", NodeField::Point, TemplateShape::kAnchorMax},
    {"pivot", NodeField::Point, TemplateShape::kPivot},
    {"anchoredPosition", NodeField::Point, TemplateShape::kAnchoredPosition},
    {"sizeDelta", NodeField::Point, TemplateShape::kSizeDelta},
    {"rotation", NodeField::Rotation, TemplateShape::kRotation},
    {"scale", NodeField::Point, TemplateShape::kScale},
    {"components", NodeField::Components, 0},
    {"children", NodeField::Children, 0},
};

const FieldName* FieldOf(std::string_view key) {
    for (const FieldName& field : kNodeFields) {
        if (key == field.name) return &field;
    }
    return nullptr;
}

bool IsFiniteNumber(const Json& v) {
    return v.IsNumber() && std::isfinite(v.AsNumber());
}

// The size is tested before the elements are read: [0, 1] passes, [0] and [0, 1, 2] do not.
bool IsVec2(const Json& v) {
    return v.IsArray() && v.Size() == 2 && IsFiniteNumber(v.At(0)) && IsFiniteNumber(v.At(1));
}

// Indexed("children", 2) gives "children[2]", counting from 0 as the document's list does.
std::string Indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Returns null for a good name. A '/' is refused because paths join names with it: a node "A/B"
// could not be told from B under A.
const char* NameFault(const Json& node) {
    const Json& name = node.Get("name");
    if (!name.IsString() || name.AsString().empty()) return "must be a non-empty string";
    if (name.AsString().find('/') != std::string::npos) return "must not contain '/'";
    return nullptr;
}

Vec2& PointOf(TemplateShape::NodeForm& form, uint16_t bit) {
    switch (bit) {
        case TemplateShape::kAnchorMin:
            return form.anchorMin;
        case TemplateShape::kAnchorMax:
            return form.anchorMax;
        case TemplateShape::kPivot:
            return form.pivot;
        case TemplateShape::kAnchoredPosition:
            return form.anchoredPosition;
        case TemplateShape::kSizeDelta:
            return form.sizeDelta;
        default:
            return form.scale;
    }
}

}  // namespace

TemplateShape::TemplateShape(Json doc) : doc_(std::move(doc)), root_(&doc_) {
    Read();
}

// Nothing is copied, so the caller's document has to outlive this object.
TemplateShape::TemplateShape(const Json& doc, Borrowed) : root_(&doc) {
    Read();
}

void TemplateShape::Read() {
    const Json& doc = *root_;
    if (!doc.IsObject()) {
        fault_ = "a template must be a node object";
        return;
    }
    // ReadNode expects a name that was already checked. For children their parent's loop does it;
    // the root has no parent, so it is done here.
    if (const char* why = NameFault(doc)) {
        Fail("", "name", why);
        return;
    }
    // The root's path is empty and its parent is -1, so its own name appears in no path: its child
    // A is "A", and B below that is "A/B". After a fault the path index stays empty.
    if (!ReadNode(doc, -1, "")) return;
    // Keyed by views of the paths, so made once the list no longer grows.
    paths_.reserve(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // emplace keeps the first entry: if nodes 1 and 2 are both "Icon", the path leads to node
        // 1 and is marked ambiguous.
        auto [it, added] = paths_.emplace(nodes_[i].path, PathTarget{i, false});
        if (!added) it->second.ambiguous = true;
    }
}

// Returns false so that callers can pass it straight up. Outer levels return without calling it
// again, which keeps the first fault and its component count.
bool TemplateShape::Fail(const std::string& path, const std::string& field,
                         const std::string& what) {
    fault_ = "node \"" + path + "\", " + field + ": " + what;
    componentsBeforeFault_ = components_.size();
    return false;
}

// The order of the checks is the order a fault is found in: a node's own fields, then its
// components, then its children, each in the document's order.
bool TemplateShape::ReadNode(const Json& node, int parent, std::string path) {
    // The node's index once it is pushed below. It stays valid while the list grows, which a
    // reference would not.
    const std::size_t self = nodes_.size();
    NodeForm form;
    form.name = &node.Get("name").AsString();
    form.parent = parent;
    const Json* components = nullptr;
    const Json* children = nullptr;
    for (const auto& [key, value] : node.Members()) {
        const FieldName* field = FieldOf(key);
        const char* why = nullptr;
        // An unlisted key has no entry, so the null test must come before `kind` is read.
        switch (field ? field->kind : NodeField::Unknown) {
            case NodeField::Name:
                break;  // checked by whoever named the node
            case NodeField::Active:
                if (!value.IsBool()) why = "must be true or false";
                form.active = value.AsBool();
                break;
            case NodeField::Layer:
                if (!value.IsString() || value.AsString().empty()) {
                    why = "must be a non-empty string";
                }
                form.layer = &value.AsString();
                break;
            case NodeField::Rotation:
                if (!IsFiniteNumber(value)) why = "must be a number (degrees)";
                form.rotation = value.AsFloat();
                break;
            case NodeField::Point:
                if (!IsVec2(value)) {
                    why = "must be [x, y]";
                } else {
                    PointOf(form, field->bit) = {value.At(0).AsFloat(), value.At(1).AsFloat()};
                }
                break;
            case NodeField::Components:
                // Only remembered here, so fields that follow it in the document are still checked
                // before the list is opened.
                components = &value;
                break;
            case NodeField::Children:
                children = &value;
                break;
            case NodeField::Unknown:
                why = "unknown field";
                break;
        }
        // Leaves before the node is pushed, so a half-filled form is dropped.
        if (why) return Fail(path, key, why);
        if (field) form.fields |= field->bit;
    }
    form.path = std::move(path);
    // Pushed before its children are read, so a parent's index is lower than those of its
    // descendants.
    nodes_.push_back(std::move(form));
    // This reference holds through the component loop, which does not grow `nodes_`; the children
    // part indexes the list afresh.
    const std::string& at = nodes_[self].path;
    if (components) {
        if (!components->IsArray()) return Fail(at, "components", "must be a list");
        // A node's components are added before its children's, so they form one run: a root with 2
        // and a first child with 3 start at 0 and 2.
        nodes_[self].firstComponent = components_.size();
        for (std::size_t i = 0; i < components->Size(); ++i) {
            const Json& c = components->At(i);
            if (!c.IsObject()) return Fail(at, Indexed("components", i), "must be an object");
            const Json& type = c.Get("type");
            if (!type.IsString()) {
                return Fail(at, Indexed("components", i) + ".type",
                            "must be a component type name");
            }
            components_.push_back({&c, &type.AsString(), self, i});
        }
        nodes_[self].componentCount = components->Size();
    }
    if (!children) return true;
    if (!children->IsArray()) return Fail(nodes_[self].path, "children", "must be a list");
    for (std::size_t i = 0; i < children->Size(); ++i) {
        const Json& child = children->At(i);
        if (!child.IsObject()) {
            return Fail(nodes_[self].path, Indexed("children", i), "must be a node object");
        }
        if (const char* why = NameFault(child)) {
            return Fail(nodes_[self].path, Indexed("children", i) + ".name", why);
        }
        const std::string& name = child.Get("name").AsString();
        // nodes_ grows below: the parent's path is copied, not referred to.
        std::string childPath = nodes_[self].path.empty() ? name : nodes_[self].path + "/" + name;
        if (!ReadNode(child, static_cast<int>(self), std::move(childPath))) return false;
    }
    return true;
}

}  // namespace host
