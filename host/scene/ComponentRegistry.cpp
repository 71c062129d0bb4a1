// Reading a component's template fields, and making components by type name.
#include "host/scene/ComponentRegistry.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace host {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool IsFiniteNumber(const Json& v) {
    return v.IsNumber() && std::isfinite(v.AsNumber());
}

}  // namespace

FieldReader::FieldReader(const Json& fields, std::string file, std::string nodePath,
                         std::string component)
    : fields_(fields),
      file_(std::move(file)),
      nodePath_(std::move(nodePath)),
      component_(std::move(component)),
      read_(fields.Members().size(), false) {
    Field("type");  // names the component; the template has read it already
}

const Json* FieldReader::Field(const char* name) {
    // Measured once: most keys differ from it in length, which a view compares first.
    const std::string_view key(name);
    const auto& members = fields_.Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first == key) {
            read_[i] = true;
            return &members[i].second;
        }
    }
    return nullptr;
}

void FieldReader::Fail(const std::string& field, const std::string& what) {
    if (Failed()) return;
    error_ = file_ + ": node \"" + nodePath_ + "\", " + component_ + "." + field + ": " + what;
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
    if (!ok) return Fail(name, "must be [r, g, b, a] in 0..1 or \"#RRGGBB[AA]\"");
    out = parsed;
}

const std::string* FieldReader::EnumName(const char* name, const std::string& choices) {
    const Json* f = Field(name);
    if (!f) return nullptr;
    if (!f->IsString()) {
        Fail(name, "must be one of: " + choices);
        return nullptr;
    }
    return &f->AsString();
}

void FieldReader::ReadNode(const char* name, Node*& out) {
    const Json* f = Field(name);
    if (!f || f->IsNull()) return;
    if (!f->IsString()) return Fail(name, "must be a node path (a string) or null");
    refs_.push_back({name,
                     f->AsString(),
                     &out,
                     [](void* field, Node* n) {
                         *static_cast<Node**>(field) = n;
                         return true;
                     },
                     {}});
}

void FieldReader::CheckAllRead() {
    const auto& members = fields_.Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!read_[i]) return Fail(members[i].first, "unknown field");
    }
}

void ComponentRegistry::Enter(const std::string& typeName, const Entry& entry) {
    entries_[typeName] = entry;
}

Component* ComponentRegistry::Add(const std::string& typeName, Node& node,
                                  FieldReader& reader) const {
    auto it = entries_.find(typeName);
    if (it == entries_.end()) return nullptr;
    Component& c = it->second.make(node);
    // Every component can start disabled; the rest of its fields are its own.
    bool enabled = true;
    reader.Read("enabled", enabled);
    c.SetEnabled(enabled);
    if (it->second.read) it->second.readAs(it->second.read, c, reader);
    reader.CheckAllRead();
    return &c;
}

}  // namespace host
