// FieldReader and ComponentRegistry: components made by type name and read from templates.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/TypeName.h"
#include "host/core/Vec2.h"
#include "host/data/Json.h"
#include "host/scene/DrawList.h"
#include "host/scene/Node.h"

namespace host {

// Reads one component's fields from its object in a template. Each Read leaves `out` as it is
// when the field is absent; a field of the wrong type is an error naming the file, the node and
// the field. Fields nobody read are errors too ("unknown field"), so typos do not pass silently.
// Only the first error is kept: a refused template is reported in one line.
class FieldReader {
  public:
    // The names are for error lines and must outlive the reader.
    FieldReader(const Json& fields, std::string_view file, std::string_view nodePath,
                std::string_view component);

    void Read(const char* name, float& out);
    void Read(const char* name, int& out);
    void Read(const char* name, bool& out);
    void Read(const char* name, std::string& out);
    void Read(const char* name, Vec2& out);   // [x, y]
    void Read(const char* name, Color& out);  // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
    template <class E>
    void ReadEnum(const char* name, E& out, std::initializer_list<std::pair<const char*, E>> names);
    // A node of the same template, written as a path from the template's root ("Root/Title";
    // "" is the root itself). It is resolved once the whole copy exists; a path that leads
    // nowhere is an error. null means no node: the target is left as it is.
    void ReadNode(const char* name, Node*& out);
    // The component of type C on such a node; a node without one is an error.
    template <class C>
    void ReadComponent(const char* name, C*& out);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // After all Reads: names an unread field as an error.
    void CheckAllRead();

    // A plain function and the field it writes: no lambda object per field type.
    struct PendingRef {
        std::string field;
        std::string path;
        void* out = nullptr;
        bool (*assign)(void* out, Node* node) = nullptr;  // false: the node lacks what is needed
        std::string needs;  // the component type it needs; empty for a node
        bool Assign(Node* node) const { return assign(out, node); }
    };
    std::vector<PendingRef>& PendingRefs() { return refs_; }
    void Fail(const std::string& field, const std::string& what);

  private:
    const Json* Field(const char* name);
    // `value` is none of `choices`.
    void FailEnum(const char* name, const Json& value, const std::vector<const char*>& choices);

    const std::vector<std::pair<std::string, Json>>& members_;  // the fields' object's
    std::string_view file_, nodePath_, component_;
    void MarkRead(std::size_t member);
    bool WasRead(std::size_t member) const;

    // By member index: a template object has few fields, the first 64 kept in a word.
    uint64_t read_ = 0;
    std::vector<bool> readPast64_;
    // Where the next field is looked for first: readers mostly ask for the fields in the order
    // they are written.
    std::size_t next_ = 0;
    std::vector<PendingRef> refs_;
    std::string error_;
};

// Makes components by their type name, for templates.
class ComponentRegistry {
  public:
    // `read` sets the component's fields from the template (none: it has no fields).
    template <class T>
    void Register(const std::string& typeName, void (*read)(T&, FieldReader&) = nullptr);
    bool Knows(const std::string& typeName) const { return entries_.count(typeName) != 0; }

    // Plain function pointers: a std::function per component type would cost far more code.
    // `read` is the type's own reader, called through `readAs`, which knows its type.
    using Untyped = void (*)();
    struct Entry {
        // The type's constructor alone: what adding one has in common is the registry's.
        Component* (*make)() = nullptr;
        std::string (*kindOf)() = nullptr;
        void (*readAs)(Untyped read, Component&, FieldReader&) = nullptr;
        Untyped read = nullptr;
    };
    // A registered type by its name, to add many of (none when unknown); kept for the
    // registry's life.
    const Entry* Find(const std::string& typeName) const;

    // Adds the component to `node` without its creation hook (the template calls the hooks once
    // the whole copy exists) and reads its fields: "enabled" (every component has it), then the
    // type's own; a field left unread is an error in `reader`. None for an unknown type.
    Component* Add(const std::string& typeName, Node& node, FieldReader& reader) const;
    Component& Add(const Entry& type, Node& node, FieldReader& reader) const;

  private:
    // Out of line, so that the table's insertion is not copied into each type's Register.
    void Enter(const std::string& typeName, const Entry& entry);
    std::unordered_map<std::string, Entry> entries_;
};

template <class E>
void FieldReader::ReadEnum(const char* name, E& out,
                           std::initializer_list<std::pair<const char*, E>> names) {
    const Json* f = Field(name);
    if (!f) return;
    if (f->IsString()) {
        for (const auto& n : names) {
            if (f->AsString() == n.first) {
                out = n.second;
                return;
            }
        }
    }
    std::vector<const char*> choices;
    for (const auto& n : names) choices.push_back(n.first);
    FailEnum(name, *f, choices);
}

template <class C>
void FieldReader::ReadComponent(const char* name, C*& out) {
    const Json* f = Field(name);
    if (!f) return;
    if (f->IsNull()) return;
    if (!f->IsString()) return Fail(name, "must be a node path (a string) or null");
    refs_.push_back({name, f->AsString(), &out,
                     [](void* field, Node* n) {
                         C* found = n ? n->GetComponent<C>() : nullptr;
                         if (found) *static_cast<C**>(field) = found;
                         return found != nullptr;
                     },
                     SimpleTypeName<C>()});
}

template <class T>
void ComponentRegistry::Register(const std::string& typeName, void (*read)(T&, FieldReader&)) {
    using Read = void (*)(T&, FieldReader&);
    Entry e;
    e.make = []() -> Component* { return new T(); };
    e.kindOf = &SimpleTypeName<T>;
    if (read) {
        e.read = reinterpret_cast<Untyped>(read);
        e.readAs = [](Untyped untyped, Component& c, FieldReader& r) {
            reinterpret_cast<Read>(untyped)(static_cast<T&>(c), r);
        };
    }
    Enter(typeName, e);
}

}  // namespace host
