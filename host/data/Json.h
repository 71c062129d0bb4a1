// Json: the JSON value type for prefs, templates, string tables and scene dumps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

// A JSON value for prefs, templates, string tables and scene dumps. Objects keep insertion order so
// that dumps read naturally and come out the same every time.
class Json {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // Parse refuses input nested deeper than this, so hostile files cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool v) : type_(Type::Bool), bool_(v) {}
    Json(int v) : Json(static_cast<int64_t>(v)) {}
    Json(unsigned v) : Json(static_cast<int64_t>(v)) {}
    Json(int64_t v);
    Json(double v);
    Json(float v);
    Json(const char* v) : Json(std::string(v ? v : "")) {}
    Json(std::string v) : type_(Type::String), string_(std::move(v)) {}

    // Other integer types (size_t, long long on wasm, ...) would otherwise be ambiguous.
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Json(T v) {
        if constexpr (std::is_signed_v<T>) {
            *this = Json(static_cast<int64_t>(v));
        } else if (static_cast<uint64_t>(v) <=
                   static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            *this = Json(static_cast<int64_t>(v));
        } else {
            *this = Json(static_cast<double>(v));
        }
    }

    static Json MakeArray();
    static Json MakeObject();
    // An object from members in one step, in time linear in their number (Set looks each key up).
    // A repeated key keeps its first place and takes the last value.
    static Json MakeObject(std::vector<std::pair<std::string, Json>> members);

    Type GetType() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }
    // Made from an integer type, or parsed from a literal without fraction or exponent that fits.
    bool IsInteger() const { return type_ == Type::Number && numberKind_ == NumberKind::Integer; }

    // Each returns the fallback when the value is of another type.
    bool AsBool(bool fallback = false) const;
    double AsNumber(double fallback = 0) const;
    // Fractions are truncated; a number outside int64 gives the fallback.
    int64_t AsInt(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    const std::string& AsString() const;  // empty when not a string

    // Elements of an array, members of an object, else 0.
    size_t Size() const;

    const Json& At(size_t i) const;  // a shared null when out of range or not an array
    void Push(Json v);               // anything but an array becomes an empty array first
    const std::vector<Json>& Elements() const;

    const Json& Get(std::string_view key) const;  // a shared null when missing or not an object
    bool Contains(std::string_view key) const;
    // Inserts a null when missing. Anything but an object becomes an empty object first.
    Json& operator[](const std::string& key);
    void Set(const std::string& key, Json v);  // replaces in place when present, else appends
    bool Erase(std::string_view key);
    const std::vector<std::pair<std::string, Json>>& Members() const;

    // indent -1: compact; 0 or more: one item a line, nested by that many spaces. NaN and
    // infinities dump as null.
    std::string Dump(int indent = -1) const;

    // Strict JSON (a leading UTF-8 byte order mark is skipped). Duplicate keys are refused. On
    // failure `error` reads e.g. "line 3, column 7: expected ':'".
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // What a recovering parse let through or set aside, for the caller to log.
    struct Recovery {
        std::vector<std::string> notes;  // one line per duplicate key or skipped member
        bool cutShort = false;           // the text ended inside the root object
    };

    // For files the game wrote that may have been damaged since. Like Parse, except that a
    // duplicate key keeps the last value; a string with an unpaired surrogate or invalid UTF-8,
    // or a number out of range, skips the member of the root object that holds it; and a text
    // that ends inside the root object gives the members complete before the cut, with
    // `cutShort` set and `error` saying where. Each of these adds a note. Anything else that
    // breaks the structure fails as in Parse.
    static std::optional<Json> ParseRecovering(std::string_view text, Recovery& recovery,
                                               std::string* error = nullptr);

    // Numbers compare by value (1 == 1.0); objects compare regardless of member order.
    friend bool operator==(const Json& a, const Json& b);

  private:
    enum class NumberKind : uint8_t { Integer, Double, Float };

    Json* Find(std::string_view key);
    void DumpTo(std::string& out, int indent, int depth) const;

    Type type_ = Type::Null;
    NumberKind numberKind_ = NumberKind::Integer;
    bool bool_ = false;
    int64_t int_ = 0;
    // For numbers that are not integers. A float keeps its exact value too, so that AsFloat gives
    // it back unchanged while AsNumber gives the decimal it prints as (0.1f -> 0.1).
    double double_ = 0;
    float float_ = 0;
    std::string string_;
    std::vector<Json> elements_;
    std::vector<std::pair<std::string, Json>> members_;

    friend class JsonParser;
};

}  // namespace host
