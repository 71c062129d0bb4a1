// Making a copy of a template's node tree from its shape, refused whole on any fault.
#include "host/scene/Template.h"

#include <memory>
#include <utility>
#include <vector>

#include "host/core/Log.h"
#include "host/data/Json.h"
#include "host/data/TemplateShape.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"

namespace host {

namespace {

constexpr const char* kTag = "Template";

using Entry = ComponentRegistry::Entry;

// The registered type of every component the shape lists, or the template's first fault: an
// unknown type, or the shape's own fault when no unknown type comes before it.
bool FindTypes(const TemplateShape& shape, const std::string& file,
               const ComponentRegistry& registry, std::vector<const Entry*>& types,
               std::string& error) {
    const auto& components = shape.Components();
    const std::size_t checked =
        shape.Fault().empty() ? components.size() : shape.ComponentsBeforeFault();
    types.reserve(checked);
    for (std::size_t i = 0; i < checked; ++i) {
        const TemplateShape::ComponentForm& c = components[i];
        const Entry* type = registry.Find(*c.type);
        if (!type) {
            error = file + ": node \"" + shape.Nodes()[c.node].path + "\", components[" +
                    std::to_string(c.index) + "].type: unknown component type \"" + *c.type + "\"";
            return false;
        }
        types.push_back(type);
    }
    if (shape.Fault().empty()) return true;
    error = file + ": " + shape.Fault();
    return false;
}

void SetFields(const TemplateShape::NodeForm& form, Node& node) {
    using S = TemplateShape;
    node.SetLayer(form.layer ? *form.layer : node.Parent()->Layer());
    if (!form.fields) return;
    if (form.fields & S::kActive) node.SetActive(form.active);
    if (form.fields & (S::kAnchorMin | S::kAnchorMax)) {
        node.SetAnchors(form.fields & S::kAnchorMin ? form.anchorMin : node.AnchorMin(),
                        form.fields & S::kAnchorMax ? form.anchorMax : node.AnchorMax());
    }
    if (form.fields & S::kPivot) node.SetPivot(form.pivot);
    if (form.fields & S::kAnchoredPosition) node.SetAnchoredPosition(form.anchoredPosition);
    if (form.fields & S::kSizeDelta) node.SetSizeDelta(form.sizeDelta);
    if (form.fields & S::kRotation) node.SetRotation(form.rotation);
    if (form.fields & S::kScale) node.SetScale(form.scale);
}

// Makes the shape's nodes below `holder` in its order, each with its components, then points
// the references at the nodes made. False with `error` on the first fault.
bool Build(const TemplateShape& shape, const std::string& file, const ComponentRegistry& registry,
           const std::vector<const Entry*>& types, Node& holder, std::string& error) {
    const auto& forms = shape.Nodes();
    const auto& components = shape.Components();
    std::vector<Node*> made(forms.size());
    std::vector<FieldReader> referrers;  // readers with references to resolve
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const TemplateShape::NodeForm& form = forms[i];
        Node* node = (form.parent < 0 ? holder : *made[form.parent]).CreateChild(*form.name);
        made[i] = node;
        SetFields(form, *node);
        for (std::size_t k = form.firstComponent; k < form.firstComponent + form.componentCount;
             ++k) {
            FieldReader reader(*components[k].fields, file, form.path, *components[k].type);
            registry.Add(*types[k], *node, reader);
            if (reader.Failed()) {
                error = reader.Error();
                return false;
            }
            if (!reader.PendingRefs().empty()) referrers.push_back(std::move(reader));
        }
    }
    const auto& paths = shape.Paths();
    for (FieldReader& reader : referrers) {
        for (const auto& ref : reader.PendingRefs()) {
            auto it = paths.find(ref.path);
            const auto quoted = [&ref] { return "\"" + ref.path + "\""; };
            if (it == paths.end()) {
                reader.Fail(ref.field, "no node " + quoted() + " in this template");
            } else if (it->second.ambiguous) {
                reader.Fail(ref.field, "more than one node is at " + quoted());
            } else if (!ref.Assign(made[it->second.node])) {
                reader.Fail(ref.field, "node " + quoted() + " has no " + ref.needs);
            }
            if (reader.Failed()) {
                error = reader.Error();
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Node* InstantiateTemplate(const TemplateShape& shape, const std::string& file, Node& parent,
                          ComponentRegistry& registry, Log& log) {
    std::vector<const Entry*> types;
    std::string error;
    if (!FindTypes(shape, file, registry, types, error)) {
        log.Error(error, kTag);
        return nullptr;
    }
    // The copy is made under a holder outside the tree: a refused copy is freed with it and no
    // hook ever sees a half-made one.
    Scene& scene = parent.GetScene();
    auto holder = std::make_unique<Node>(scene, "");
    holder->SetActive(false);
    holder->SetLayer(parent.Layer());
    if (!Build(shape, file, registry, types, *holder, error)) {
        log.Error(error, kTag);
        return nullptr;
    }
    Node* root = holder->ChildAt(0);
    root->SetParent(&parent);
    root->SetRotation(0);
    root->SetLocalPosition({0, 0});
    scene.CompleteCreation(*root);
    return root;
}

Node* InstantiateTemplate(const Json& doc, const std::string& file, Node& parent,
                          ComponentRegistry& registry, Log& log) {
    const TemplateShape shape(doc, TemplateShape::Borrowed{});
    return InstantiateTemplate(shape, file, parent, registry, log);
}

}  // namespace host
