// InstantiateTemplate: a copy of a template document's node tree under a parent.
#pragma once

#include <string>

namespace host {

class ComponentRegistry;
class Json;
class Log;
class Node;
class TemplateShape;

// Makes a copy of a template document (a node tree, see docs/templates.md) as the last child of
// `parent` and returns its root. The copy takes the parent's layer unless a node names its own;
// its root sits at the parent's pivot (local position zero), unrotated, at the template's scale.
// Every component's fields and references are set before any creation hook runs, and the hooks
// run over the finished copy.
//
// A faulty template (unknown component type or field, wrong field type, a reference to no node,
// a malformed node) is refused whole: one error line naming `file`, the node and the field is
// logged, nothing is added to the scene and no hook runs. Returns none then.
Node* InstantiateTemplate(const TemplateShape& shape, const std::string& file, Node& parent,
                          ComponentRegistry& registry, Log& log);
// The same from the document itself, checked and laid out for this one copy.
Node* InstantiateTemplate(const Json& doc, const std::string& file, Node& parent,
                          ComponentRegistry& registry, Log& log);

}  // namespace host
