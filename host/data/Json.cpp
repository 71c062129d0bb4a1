// JSON values: building, reading, comparing and dumping them as text (Json.h).
#include "host/data/Json.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "host/data/NumberText.h"

namespace host {

namespace {

// Implements a tagged value: type_ says which of the fields counts. Readers check it and answer a
// mismatch with a fallback, a shared null or an empty container, while Push and operator[] first
// replace the value with the container they need. Objects are vectors of pairs searched from the
// front, so a lookup takes time linear in the members, and adding a key must keep keys unique
// because comparison relies on it. Dump recurses through DumpTo, which appends to one string.
const Json& SharedNull() {
    static const Json null;
    return null;
}

// Whole numbers print without an exponent ("50", not "5e+01"), as people write them.
bool PrintWhole(double v, std::string& text) {
    // NaN fails the first test, since it is unequal even to itself, and infinity fails the second,
    // so neither is printed here. Below 1e15 a double still holds every whole number exactly.
    if (v != std::floor(v) || std::fabs(v) >= 1e15) return false;
    // Negative zero equals zero, so it is replaced by plain 0.0 and loses its sign in the text.
    text = FormatFixed(v == 0 ? 0.0 : v, 0);
    return true;
}

// The fewest significant digits that read back as exactly `v` (17 always do).
std::string ShortestDouble(double v) {
    std::string text;
    if (PrintWhole(v, text)) return text;
    return FormatShortest(v);
}

// The same for a float, judged by reading back as a float (9 digits always do).
std::string ShortestFloat(float v) {
    std::string text;
    if (PrintWhole(static_cast<double>(v), text)) return text;
    return FormatShortest(v);
}

void AppendEscaped(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += "0123456789abcdef"[c >> 4];
                    out += "0123456789abcdef"[c & 15];
                } else {
                    out += c;  // UTF-8 passes through unchanged
                }
        }
    }
    out += '"';
}

// An indent of 0 still breaks the line but adds no spaces.
void NewLine(std::string& out, int indent, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

}  // namespace

Json Json::MakeObject(std::vector<std::pair<std::string, Json>> members) {
    Json j = MakeObject();
    j.members_.reserve(members.size());
    // Views into j's own keys, which stay put: the vector never grows past its reserve.
    std::unordered_map<std::string_view, size_t> places;
    places.reserve(members.size());
    for (auto& [key, value] : members) {
        // With a:1, b:2, a:3 the third member finds place 0 and overwrites the value there, giving
        // a:3, b:2.
        if (const auto place = places.find(key); place != places.end()) {
            j.members_[place->second].second = std::move(value);
            continue;
        }
        j.members_.emplace_back(std::move(key), std::move(value));
        // The view must be taken from the stored key, as the one in the argument has just been
        // moved from.
        places.emplace(j.members_.back().first, j.members_.size() - 1);
    }
    return j;
}

Json::Json(int64_t v) : type_(Type::Number), numberKind_(NumberKind::Integer), int_(v) {}

Json::Json(double v) : type_(Type::Number), numberKind_(NumberKind::Double), double_(v) {}

Json::Json(float v) : type_(Type::Number), numberKind_(NumberKind::Float), float_(v) {
    // Widening 0.1f directly would give 0.10000000149..., so the double is read from the float's
    // shortest text instead and becomes 0.1. NaN and infinity have no such text and are widened as
    // they are.
    double_ = std::isfinite(v) ? ParseDouble(ShortestFloat(v)).value_or(v) : v;
}

Json Json::MakeArray() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::MakeObject() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

bool Json::AsBool(bool fallback) const {
    return IsBool() ? bool_ : fallback;
}

double Json::AsNumber(double fallback) const {
    if (!IsNumber()) return fallback;
    return numberKind_ == NumberKind::Integer ? static_cast<double>(int_) : double_;
}

int64_t Json::AsInt(int64_t fallback) const {
    if (!IsNumber()) return fallback;
    if (numberKind_ == NumberKind::Integer) return int_;
    // 2^63 is exact as a double; anything at or past it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails both comparisons, also gives the
    // fallback. The lower bound is included because -2^63 itself fits.
    if (!(double_ >= -kLimit && double_ < kLimit)) return fallback;
    return static_cast<int64_t>(double_);
}

float Json::AsFloat(float fallback) const {
    if (!IsNumber()) return fallback;
    if (numberKind_ == NumberKind::Float) return float_;
    const double d = AsNumber();
    // Casting a double beyond the float range is undefined; say what IEEE would.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

const std::string& Json::AsString() const {
    static const std::string empty;
    return IsString() ? string_ : empty;
}

size_t Json::Size() const {
    if (IsArray()) return elements_.size();
    if (IsObject()) return members_.size();
    return 0;
}

const Json& Json::At(size_t i) const {
    return IsArray() && i < elements_.size() ? elements_[i] : SharedNull();
}

void Json::Push(Json v) {
    // The argument was taken by value, so it survives even when this value's old content is
    // dropped here.
    if (!IsArray()) *this = MakeArray();
    elements_.push_back(std::move(v));
}

const std::vector<Json>& Json::Elements() const {
    static const std::vector<Json> empty;
    return IsArray() ? elements_ : empty;
}

// Returns a pointer into members_, which holds only until a member is added or erased. The const
// readers cast their constness away to share this search, so it must not change anything.
Json* Json::Find(std::string_view key) {
    if (!IsObject()) return nullptr;
    for (auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

const Json& Json::Get(std::string_view key) const {
    const Json* found = const_cast<Json*>(this)->Find(key);
    return found ? *found : SharedNull();
}

bool Json::Contains(std::string_view key) const {
    return const_cast<Json*>(this)->Find(key) != nullptr;
}

Json& Json::operator[](const std::string& key) {
    if (!IsObject()) *this = MakeObject();
    if (Json* found = Find(key)) return *found;
    members_.emplace_back(key, Json());
    // The reference points into the vector: adding another key may reallocate it and leave the
    // reference dangling, so use it before the next insertion.
    return members_.back().second;
}

void Json::Set(const std::string& key, Json v) {
    (*this)[key] = std::move(v);
}

bool Json::Erase(std::string_view key) {
    if (!IsObject()) return false;
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if (it->first == key) {
            members_.erase(it);
            // Keys are unique, so there is no second match to look for, and the loop must not go
            // on with an iterator that erase has invalidated.
            return true;
        }
    }
    return false;
}

const std::vector<std::pair<std::string, Json>>& Json::Members() const {
    static const std::vector<std::pair<std::string, Json>> empty;
    return IsObject() ? members_ : empty;
}

std::string Json::Dump(int indent) const {
    std::string out;
    DumpTo(out, indent, 0);
    return out;
}

void Json::DumpTo(std::string& out, int indent, int depth) const {
    const bool pretty = indent >= 0;
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Type::Number:
            if (numberKind_ == NumberKind::Integer) {
                out += std::to_string(int_);
            } else if (!std::isfinite(double_)) {
                // JSON has no spelling for NaN or infinity, so such a number reads back as a null
                // and not as a number.
                out += "null";
            } else if (numberKind_ == NumberKind::Float) {
                out += ShortestFloat(float_);
            } else {
                out += ShortestDouble(double_);
            }
            break;
        case Type::String:
            AppendEscaped(out, string_);
            break;
        case Type::Array:
            out += '[';
            for (size_t i = 0; i < elements_.size(); ++i) {
                if (i > 0) out += ',';
                // Items sit one level deeper than their brackets. With indent 2 at depth 0, an
                // array of 1 and 2 puts each number after two spaces and the closing bracket at
                // the line's start.
                if (pretty) NewLine(out, indent, depth + 1);
                elements_[i].DumpTo(out, indent, depth + 1);
            }
            // An empty array skips this break and stays on one line as [].
            if (pretty && !elements_.empty()) NewLine(out, indent, depth);
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i > 0) out += ',';
                if (pretty) NewLine(out, indent, depth + 1);
                AppendEscaped(out, members_[i].first);
                out += pretty ? ": " : ":";
                members_[i].second.DumpTo(out, indent, depth + 1);
            }
            if (pretty && !members_.empty()) NewLine(out, indent, depth);
            out += '}';
            break;
    }
}

bool operator==(const Json& a, const Json& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case Json::Type::Null:
            return true;
        case Json::Type::Bool:
            return a.bool_ == b.bool_;
        case Json::Type::Number:
            // Two integers are compared as int64, since doubles cannot tell 2^53 from 2^53 + 1.
            // Mixed kinds meet as doubles, where a float counts as the decimal it prints as: 0.1f
            // equals 0.1.
            if (a.IsInteger() && b.IsInteger()) return a.int_ == b.int_;
            return a.AsNumber() == b.AsNumber();
        case Json::Type::String:
            return a.string_ == b.string_;
        case Json::Type::Array:
            // Unlike object members, elements must match in order; each pair comes back through
            // this operator.
            return a.elements_ == b.elements_;
        case Json::Type::Object:
            if (a.members_.size() != b.members_.size()) return false;
            // Keys are unique, so equal sizes plus every member found equal means equal sets.
            for (const auto& [key, value] : a.members_) {
                // Each member costs a linear search in b, so comparing two objects of n members
                // can take on the order of n squared key comparisons.
                const Json* other = const_cast<Json&>(b).Find(key);
                if (!other || !(*other == value)) return false;
            }
            return true;
    }
    return false;
}

}  // namespace host
