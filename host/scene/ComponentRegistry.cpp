// Reading a component's template fields, and making components by type name.
#include "host/scene/ComponentRegistry.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace host {

namespace {

// Yields 0 to 15, or -1 for any other character, so callers test for a negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out) {
    // The length test comes first, so text[0] exists even for empty input. It also leaves six or
    // eight digits after the '#', so text[i + 1] below stays inside the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. With six digits the fourth
        // channel is never written and keeps its 1.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool IsFiniteNumber(const Json& v) {
    return v.IsNumber() && std::isfinite(v.AsNumber());
}

}  // namespace

// Holds a reference to the member list, so `fields` must outlive the reader. The overflow flags
// cover members past the 64th: 70 members give 6 flags, 64 or fewer give none.
FieldReader::FieldReader(const Json& fields, std::string_view file, std::string_view nodePath,
                         std::string_view component)
    : members_(fields.Members()),
      file_(file),
      nodePath_(nodePath),
      component_(component),
      readPast64_(fields.Members().size() > 64 ? fields.Members().size() - 64 : 0, false) {
    Field("type");  // names the component; the template has read it already
}

void FieldReader::MarkRead(std::size_t member) {
    if (member < 64) {
        // The one is 64 bits wide because `member` goes up to 63; shifting a plain int that far
        // would be undefined.
        read_ |= uint64_t{1} << member;
    } else {
        readPast64_[member - 64] = true;
    }
}

bool FieldReader::WasRead(std::size_t member) const {
    return member < 64 ? (read_ >> member) & 1 : readPast64_[member - 64];
}

const Json* FieldReader::Field(const char* name) {
    // Measured once: most keys differ from it in length, which a view compares first.
    const std::string_view key(name);
    const auto& members = members_;
    const std::size_t count = members.size();
    // Goes once round the members, starting at next_: with four members and next_ at 2 it looks at
    // 2, 3, 0, 1. Fields asked for in written order are thus found at the first comparison, and
    // any other order still works.
    for (std::size_t n = 0, i = next_; n < count; ++n, i = i + 1 < count ? i + 1 : 0) {
        if (members[i].first == key) {
            MarkRead(i);
            next_ = i + 1 < count ? i + 1 : 0;
            return &members[i].second;
        }
    }
    return nullptr;
}

void FieldReader::Fail(const std::string& field, const std::string& what) {
    // Reads carry on after an error, so later failures arrive here and must not replace the first
    // message.
    if (Failed()) return;
    error_ = std::string(file_) + ": node \"" + std::string(nodePath_) + "\", " +
             std::string(component_) + "." + field + ": " + what;
}

void FieldReader::Read(const char* name, float& out) {
    const Json* f = Field(name);
    if (!f) return;
    if (!IsFiniteNumber(*f)) return Fail(name, "must be a number");
    out = f->AsFloat();
}

void FieldReader::Read(const char* name, int& out) {
    const Json* f = Field(name);
    if (!f) return;
    if (!f->IsInteger()) return Fail(name, "must be a whole number");
    const int64_t v = f->AsInt();
    // Checked while the value is still 64 bits wide: 3000000000 would not survive the cast to a
    // 32-bit int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return Fail(name, "out of range");
    }
    out = static_cast<int>(v);
}

void FieldReader::Read(const char* name, bool& out) {
    const Json* f = Field(name);
    if (!f) return;
    if (!f->IsBool()) return Fail(name, "must be true or false");
    out = f->AsBool();
}

void FieldReader::Read(const char* name, std::string& out) {
    const Json* f = Field(name);
    if (!f) return;
    if (!f->IsString()) return Fail(name, "must be a string");
    out = f->AsString();
}

void FieldReader::Read(const char* name, Vec2& out) {
    const Json* f = Field(name);
    if (!f) return;
    if (!f->IsArray() || f->Size() != 2 || !IsFiniteNumber(f->At(0)) || !IsFiniteNumber(f->At(1))) {
        return Fail(name, "must be [x, y]");
    }
    out = {f->At(0).AsFloat(), f->At(1).AsFloat()};
}

void FieldReader::Read(const char* name, Color& out) {
    const Json* f = Field(name);
    if (!f) return;
    // Parsed into a local, so a refused colour leaves `out` untouched.
    Color parsed;
    bool ok = false;
    if (f->IsString()) {
        ok = ParseHexColor(f->AsString(), parsed);
    } else if (f->IsArray() && f->Size() == 4) {
        float channels[4] = {};
        ok = true;
        for (std::size_t i = 0; ok && i < 4; ++i) {
            const Json& v = f->At(i);
            ok = IsFiniteNumber(v) && v.AsNumber() >= 0 && v.AsNumber() <= 1;
            channels[i] = v.AsFloat();
        }
        parsed = {channels[0], channels[1], channels[2], channels[3]};
    }
    // A value that is neither a string nor an array of four ends here too, since `ok` started as
    // false.
    if (!ok) return Fail(name, "must be [r, g, b, a] in 0..1 or \"#RRGGBB[AA]\"");
    out = parsed;
}

void FieldReader::FailEnum(const char* name, const Json& value,
                           const std::vector<const char*>& choices) {
    std::string list;
    for (const char* choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice);
    if (!value.IsString()) return Fail(name, "must be one of: " + list);
    Fail(name, "\"" + value.AsString() + "\" is not one of: " + list);
}

void FieldReader::ReadNode(const char* name, Node*& out) {
    const Json* f = Field(name);
    if (!f || f->IsNull()) return;
    if (!f->IsString()) return Fail(name, "must be a node path (a string) or null");
    // Keeps the address of `out`, not its value, so the target must stay where it is until the
    // reference is assigned.
    refs_.push_back({name,
                     f->AsString(),
                     &out,
                     [](void* field, Node* n) {
                         *static_cast<Node**>(field) = n;
                         // Any node will do, so this assignment has no way to fail.
                         return true;
                     },
                     {}});
}

void FieldReader::CheckAllRead() {
    const auto& members = members_;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Reports the first unread member in written order. A field counts as read once it was
        // asked for, even if its value was refused, and an earlier error stays the one reported.
        if (!WasRead(i)) return Fail(members[i].first, "unknown field");
    }
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& typeName) const {
    auto it = entries_.find(typeName);
    // Elements of an unordered_map keep their address when it grows, so the pointer outlasts later
    // registrations.
    return it == entries_.end() ? nullptr : &it->second;
}

void ComponentRegistry::Enter(const std::string& typeName, const Entry& entry) {
    // Registering a name again overwrites its entry in place, which pointers from Find then see.
    entries_[typeName] = entry;
}

Component* ComponentRegistry::Add(const std::string& typeName, Node& node,
                                  FieldReader& reader) const {
    const Entry* type = Find(typeName);
    // An unknown type adds nothing and puts no error in the reader; the null result is the only
    // sign.
    return type ? &Add(*type, node, reader) : nullptr;
}

// The component stays on the node even when a field is refused, so the caller has to look at
// reader.Failed().
Component& ComponentRegistry::Add(const Entry& type, Node& node, FieldReader& reader) const {
    Component& c = node.AddComponentUncreated(std::unique_ptr<Component>(type.make()), type.kindOf);
    // Every component can start disabled; the rest of its fields are its own.
    bool enabled = true;
    reader.Read("enabled", enabled);
    c.SetEnabled(enabled);
    // Runs after SetEnabled, so the type's reader can see the enabled state. Without a reader, any
    // field besides "type" and "enabled" is reported as unknown.
    if (type.read) type.readAs(type.read, c, reader);
    reader.CheckAllRead();
    return c;
}

}  // namespace host
