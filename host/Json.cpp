/*
 * Holds JSON values as one tagged type and turns text into them and back. Parse hands the text to
 * JsonParser, which fills a tree of Json values and gives back either the whole tree or a message
 * with line and column; Dump walks the tree recursively into one string. Numbers remember whether
 * they are an integer, a double or a float, and that kind decides how they print and compare.
 * Reading the wrong type, a missing key or a bad index gives a fallback or a shared empty value,
 * while Push and operator[] turn the value into the container they need.
 */
#include "host/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace host {

namespace {

// One null serves all failed lookups; it is static so that the reference At and Get hand out stays
// valid after they return.
const Json& SharedNull() {
    static const Json null;
    return null;
}

// Whole numbers print without an exponent ("50", not "5e+01"), as people write them.
bool PrintWhole(double v, char (&buf)[32]) {
    // NaN fails the floor test and infinities the size test, so neither is printed here. Below
    // 1e15 the digits fit the buffer.
    if (v != std::floor(v) || std::fabs(v) >= 1e15) return false;
    // Negative zero compares equal to 0 and is printed as "0" rather than "-0".
    std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
    return true;
}

// The fewest significant digits that read back as exactly `v` (17 always do).
std::string ShortestDouble(double v) {
    char buf[32];
    if (PrintWhole(v, buf)) return buf;
    // For 0.12, one digit gives "0.1", which reads back differently, and two digits give "0.12",
    // so the loop stops there.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// The same for a float, judged by reading back as a float (9 digits always do).
std::string ShortestFloat(float v) {
    char buf[32];
    if (PrintWhole(static_cast<double>(v), buf)) return buf;
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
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
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative there and be taken for control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;  // UTF-8 passes through unchanged
                }
        }
    }
    out += '"';
}

// Encodes one code point in one to four bytes; in the longer forms the lead byte carries the top
// bits and each later byte six more. U+00E9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and its low six
// bits are 0x29. Surrogates and values past 0x10FFFF are not checked here, so the caller must not
// pass them.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// DumpTo calls this only when indent is zero or more; a negative one would become a huge count in
// the cast.
void NewLine(std::string& out, int indent, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

}  // namespace

// Kept as int64_t, since a double cannot hold every whole number past 2^53.
Json::Json(int64_t v) : type_(Type::Number), numberKind_(NumberKind::Integer), int_(v) {}

Json::Json(double v) : type_(Type::Number), numberKind_(NumberKind::Double), double_(v) {}

// double_ gets the value of the float's shortest decimal text, not its exact binary value. So
// Json(0.1f) has 0.1 in double_ instead of about 0.1000000015, and equals a Json parsed from
// "0.1". Non-finite values are copied as they are.
Json::Json(float v) : type_(Type::Number), numberKind_(NumberKind::Float), float_(v) {
    double_ = std::isfinite(v) ? std::strtod(ShortestFloat(v).c_str(), nullptr) : v;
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

// Types are not converted: a number 1 or a string "true" gives the fallback.
bool Json::AsBool(bool fallback) const {
    return IsBool() ? bool_ : fallback;
}

double Json::AsNumber(double fallback) const {
    if (!IsNumber()) return fallback;
    // Integers beyond 2^53 may be rounded by this cast; AsInt returns them exactly.
    return numberKind_ == NumberKind::Integer ? static_cast<double>(int_) : double_;
}

int64_t Json::AsInt(int64_t fallback) const {
    if (!IsNumber()) return fallback;
    if (numberKind_ == NumberKind::Integer) return int_;
    // 2^63 is exact as a double; anything at or past it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails both comparisons, also takes the
    // fallback. -2^63 itself fits and is let through.
    if (!(double_ >= -kLimit && double_ < kLimit)) return fallback;
    // The cast cuts the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(double_);
}

float Json::AsFloat(float fallback) const {
    if (!IsNumber()) return fallback;
    // A value made from a float comes back unchanged, without the trip through decimal text.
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

// A string gives 0, not its length; only arrays and objects have a size.
size_t Json::Size() const {
    if (IsArray()) return elements_.size();
    if (IsObject()) return members_.size();
    return 0;
}

const Json& Json::At(size_t i) const {
    return IsArray() && i < elements_.size() ? elements_[i] : SharedNull();
}

// A value of another type is dropped and replaced by an empty array first, so pushing onto a null
// starts a list.
void Json::Push(Json v) {
    if (!IsArray()) *this = MakeArray();
    elements_.push_back(std::move(v));
}

const std::vector<Json>& Json::Elements() const {
    static const std::vector<Json> empty;
    return IsArray() ? elements_ : empty;
}

// Linear search in insertion order. The pointer leads into members_, so adding or erasing a member
// can leave it dangling.
Json* Json::Find(std::string_view key) {
    if (!IsObject()) return nullptr;
    for (auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

const Json& Json::Get(std::string_view key) const {
    // Find changes nothing itself; the const_cast only lets one search serve const and non-const
    // callers.
    const Json* found = const_cast<Json*>(this)->Find(key);
    return found ? *found : SharedNull();
}

// A key whose value is null counts as present, which Get alone cannot tell from a missing key.
bool Json::Contains(std::string_view key) const {
    return const_cast<Json*>(this)->Find(key) != nullptr;
}

// A missing key is added with a null value, even when the caller only reads, and a non-object is
// first replaced by an empty object. Adding or erasing members later can invalidate the returned
// reference.
Json& Json::operator[](const std::string& key) {
    if (!IsObject()) *this = MakeObject();
    if (Json* found = Find(key)) return *found;
    members_.emplace_back(key, Json());
    return members_.back().second;
}

// Because v is taken by value, a value copied out of this same object is complete before
// operator[] can move the members.
void Json::Set(const std::string& key, Json v) {
    (*this)[key] = std::move(v);
}

bool Json::Erase(std::string_view key) {
    if (!IsObject()) return false;
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if (it->first == key) {
            // Later members move down and keep their order. Erasing invalidates the iterator, and
            // keys are unique, so the search ends here.
            members_.erase(it);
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

// A negative indent adds no line breaks; zero breaks lines without indenting them. Children sit at
// depth + 1 and the closing bracket returns to depth, so {"a":[1]} with indent 2 puts "a" after
// two spaces and 1 after four. Empty containers stay "[]" and "{}" in both styles.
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
                // JSON has no notation for NaN or infinity, so they are written as null and will
                // read back as null.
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
                if (pretty) NewLine(out, indent, depth + 1);
                elements_[i].DumpTo(out, indent, depth + 1);
            }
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
            // Two integers compare exactly, since neighbours past 2^53 can become the same double.
            // Other pairs compare as doubles, so 1 equals 1.0.
            if (a.IsInteger() && b.IsInteger()) return a.int_ == b.int_;
            return a.AsNumber() == b.AsNumber();
        case Json::Type::String:
            return a.string_ == b.string_;
        case Json::Type::Array:
            return a.elements_ == b.elements_;
        case Json::Type::Object:
            if (a.members_.size() != b.members_.size()) return false;
            // Keys are unique, so equal sizes plus every member found equal means equal sets.
            for (const auto& [key, value] : a.members_) {
                const Json* other = const_cast<Json&>(b).Find(key);
                if (!other || !(*other == value)) return false;
            }
            return true;
    }
    return false;
}

// Recursive descent over the text; depth is bounded by Json::kMaxDepth.
class JsonParser {
  public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    // Reads one value and then insists that only white space follows it, so "1 2" fails at the 2.
    // The error text is written only on failure, and the pointer may be null.
    std::optional<Json> Run(std::string* error) {
        // A UTF-8 byte order mark is stepped over, as it would otherwise be refused as the start
        // of a value.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        Json root;
        bool ok = ParseValue(root, 0);
        if (ok) {
            SkipSpace();
            if (pos_ < text_.size()) ok = Fail("unexpected " + Describe(pos_) + " after the value");
        }
        if (ok) return root;
        if (error) *error = Where(errorPos_) + ": " + errorMessage_;
        return std::nullopt;
    }

  private:
    bool Fail(const std::string& message) { return FailAt(pos_, message); }

    // Returns false so that a caller can report and give up in one statement. Callers pass that
    // false straight up, so the first failure's message is the one that survives.
    bool FailAt(size_t pos, const std::string& message) {
        errorPos_ = pos;
        errorMessage_ = message;
        return false;
    }

    // Columns count characters, not bytes, so they match what an editor shows.
    std::string Where(size_t pos) const {
        size_t line = 1;
        size_t column = 1;
        for (size_t i = 0; i < pos && i < text_.size(); ++i) {
            const auto c = static_cast<unsigned char>(text_[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) {
                // Bytes of the form 10xxxxxx continue a character already counted, so they do not
                // reach this.
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    std::string Describe(size_t pos) const {
        if (pos >= text_.size()) return "end of input";
        const auto c = static_cast<unsigned char>(text_[pos]);
        char buf[16];
        if (c > 0x20 && c < 0x7F) {
            std::snprintf(buf, sizeof buf, "'%c'", c);
        } else {
            std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
        }
        return buf;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters the parser looks for, so most callers
    // need no end test of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // Picks the parser from the first character. The depth is the number of containers around this
    // value; only '{' and '[' add one, so a plain value inside the deepest permitted container is
    // still accepted.
    bool ParseValue(Json& out, int depth) {
        SkipSpace();
        if (AtEnd()) return Fail("unexpected end of input, expected a value");
        const char c = Peek();
        switch (c) {
            case '{':
                return ParseObject(out, depth + 1);
            case '[':
                return ParseArray(out, depth + 1);
            case '"':
                // Makes out a string first, because ParseString fills string_ without touching the
                // type.
                out = Json(std::string());
                return ParseString(out.string_);
            case 't':
                return ParseLiteral("true", Json(true), out);
            case 'f':
                return ParseLiteral("false", Json(false), out);
            case 'n':
                return ParseLiteral("null", Json(), out);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
                return Fail("unexpected " + Describe(pos_) + ", expected a value");
        }
    }

    bool ParseLiteral(std::string_view word, Json value, Json& out) {
        // Near the end substr returns fewer characters, so a cut-off "tru" simply compares
        // unequal. Letters after a full word, as in "truex", are left for the caller to reject.
        if (text_.substr(pos_, word.size()) != word) return Fail("invalid literal");
        pos_ += word.size();
        out = std::move(value);
        return true;
    }

    // Runs before a container is read, which bounds the recursion and so the stack that nested
    // input can use.
    bool CheckDepth(int depth) {
        if (depth > Json::kMaxDepth) {
            return Fail("nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        }
        return true;
    }

    bool ParseArray(Json& out, int depth) {
        if (!CheckDepth(depth)) return false;
        out = Json::MakeArray();
        ++pos_;  // '['
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            Json element;
            if (!ParseValue(element, depth)) return false;
            out.elements_.push_back(std::move(element));
            SkipSpace();
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            if (Peek() != ',')
                return Fail("unexpected " + Describe(pos_) + ", expected ',' or ']'");
            ++pos_;
            SkipSpace();
            // ParseValue would refuse the bracket too, but with a less helpful message.
            if (Peek() == ']') return Fail("trailing comma");
        }
    }

    bool ParseObject(Json& out, int depth) {
        if (!CheckDepth(depth)) return false;
        out = Json::MakeObject();
        // Members are appended below without a search, so this set is what keeps keys unique, as
        // operator== relies on. It also spares large objects a linear search for each key.
        std::unordered_set<std::string> seen;
        ++pos_;  // '{'
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (Peek() != '"') return Fail("unexpected " + Describe(pos_) + ", expected a key");
            // Kept because pos_ is already past the key when a duplicate is noticed.
            const size_t keyPos = pos_;
            std::string key;
            if (!ParseString(key)) return false;
            if (!seen.insert(key).second) return FailAt(keyPos, "duplicate key \"" + key + "\"");
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':'");
            ++pos_;
            Json value;
            if (!ParseValue(value, depth)) return false;
            out.members_.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (Peek() == '}') {
                ++pos_;
                return true;
            }
            if (Peek() != ',')
                return Fail("unexpected " + Describe(pos_) + ", expected ',' or '}'");
            ++pos_;
            SkipSpace();
            if (Peek() == '}') return Fail("trailing comma");
        }
    }

    bool ReadHex4(uint32_t& out) {
        // pos_ is at most the text's size here, so the unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < 4) return Fail("expected four hex digits after \\u");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_ + i];
            uint32_t digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return Fail("expected four hex digits after \\u");
            }
            out = out * 16 + digit;
        }
        pos_ += 4;
        return true;
    }

    // Starts with pos_ on the backslash and leaves it after the whole escape. Most errors point
    // back at the backslash, while bad hex digits are reported where the digits begin.
    bool ParseEscape(std::string& out) {
        const size_t escapePos = pos_;
        ++pos_;  // '\'
        if (AtEnd()) return FailAt(escapePos, "unterminated escape");
        const char c = text_[pos_++];
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return FailAt(escapePos, "invalid escape");
        }
        uint32_t cp;
        if (!ReadHex4(cp)) return false;
        // A low surrogate is valid only after a high one, and that case consumes it below, so one
        // met first has no partner.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return FailAt(escapePos, "unpaired surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low;
            if (text_.substr(pos_, 2) != "\\u") return FailAt(escapePos, "unpaired surrogate");
            pos_ += 2;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return FailAt(escapePos, "unpaired surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
    }

    // Copies one UTF-8 sequence, refusing overlong forms, surrogates and values past U+10FFFF.
    bool CopyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        size_t length;
        uint32_t cp;
        uint32_t min;
        // Leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only values
        // past the limit, so they end in the error branch together with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            min = 0x10000;
        } else {
            return Fail("invalid UTF-8");
        }
        if (text_.size() - pos_ < length) return Fail("invalid UTF-8");
        for (size_t i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(text_[pos_ + i]);
            if ((c & 0xC0) != 0x80) return Fail("invalid UTF-8");
            cp = (cp << 6) | (c & 0x3F);
        }
        // Catches what the lead byte alone cannot show: E0 80 80 decodes to 0, below the 0x800
        // minimum for three bytes, and F4 90 80 80 decodes to 0x110000.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return Fail("invalid UTF-8");
        }
        out.append(text_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    // Appends to out without clearing it, so callers pass an empty string. It must start on the
    // opening quote and ends just past the closing one. A missing closing quote is reported at the
    // start of the string, as the end of the text would not show which string was left open.
    bool ParseString(std::string& out) {
        const size_t start = pos_;
        ++pos_;  // opening quote
        while (true) {
            if (AtEnd()) return FailAt(start, "unterminated string");
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!ParseEscape(out)) return false;
            } else if (c < 0x20) {
                return Fail("control character in string");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
            } else if (!CopyUtf8(out)) {
                return false;
            }
        }
    }

    // Walks the JSON grammar before converting anything, because strtod alone would also take
    // forms JSON forbids, such as hexadecimal. A fraction or exponent makes the result a double,
    // so 1.0 is not stored as an integer.
    bool ParseNumber(Json& out) {
        const size_t start = pos_;
        const auto isDigit = [this] { return Peek() >= '0' && Peek() <= '9'; };
        const auto skipDigits = [&] {
            while (isDigit()) ++pos_;
        };
        if (Peek() == '-') ++pos_;
        if (!isDigit()) return FailAt(start, "invalid number");
        if (Peek() == '0') {
            ++pos_;
            if (isDigit()) return FailAt(start, "invalid number (leading zero)");
        } else {
            skipDigits();
        }
        bool integer = true;
        if (Peek() == '.') {
            ++pos_;
            if (!isDigit()) return FailAt(start, "invalid number (no digit after '.')");
            skipDigits();
            integer = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!isDigit()) return FailAt(start, "invalid number (no digit in exponent)");
            skipDigits();
            integer = false;
        }
        const std::string_view token = text_.substr(start, pos_ - start);
        if (integer) {
            int64_t value;
            // Whole numbers outside int64_t fail here and fall through to the double below:
            // 9223372036854775807 stays an integer, while 9223372036854775808 becomes a double.
            const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
            if (result.ec == std::errc() && result.ptr == token.data() + token.size()) {
                out = Json(value);
                return true;
            }
        }
        // strtod needs a terminated string, which a view into the text is not, hence the copy.
        const double value = std::strtod(std::string(token).c_str(), nullptr);
        // A number such as 1e999 turns into infinity, which Dump could write only as null, so it
        // is refused.
        if (!std::isfinite(value)) return FailAt(start, "number out of range");
        out = Json(value);
        return true;
    }

    // A view, not a copy: the caller's text must outlive the parser. In Parse it does, as the
    // parser lasts for one expression.
    std::string_view text_;
    size_t pos_ = 0;
    // Separate from pos_ because an error may belong to the start of a token that has already been
    // read past.
    size_t errorPos_ = 0;
    std::string errorMessage_;
};

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    return JsonParser(text).Run(error);
}

}  // namespace host
