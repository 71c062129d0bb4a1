// The strict JSON reader behind Json::Parse.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "host/data/Json.h"
#include "host/data/NumberText.h"

namespace host {

namespace {

// Each branch puts the top bits in a lead byte that tells the length, then six bits in each
// following byte. U+00E9 gives C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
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

}  // namespace

// Recursive descent over the text; depth is bounded by Json::kMaxDepth. With a Recovery it
// reads damaged files as Json::ParseRecovering describes.
class JsonParser {
  public:
    // The parser keeps a view and a pointer, so the text and the Recovery must outlive it. A null
    // `recovery` selects strict reading.
    JsonParser(std::string_view text, Json::Recovery* recovery)
        : text_(text), recovery_(recovery) {}

    // Good for one run only, since neither the position nor the error state is reset.
    std::optional<Json> Run(std::string* error) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        Json root;
        bool ok = ParseValue(root, 0);
        // A cut is a success with a reason attached: the members read so far are returned and
        // `error` is filled as well. A caller must therefore test the returned optional, not
        // whether `error` is empty.
        if (ok && cut_) {
            recovery_->cutShort = true;
            recovery_->notes.push_back("cut short at " + Where(errorPos_) + ": " + errorMessage_ +
                                       "; kept the " + std::to_string(root.Size()) +
                                       " members before the cut");
            if (error) *error = Where(errorPos_) + ": " + errorMessage_;
            return root;
        }
        // A bad value outside any member of a root object has no member to skip.
        if (ok && bad_) ok = FailAt(bad_->first, bad_->second);
        if (ok) {
            SkipSpace();
            if (pos_ < text_.size()) ok = Fail("unexpected " + Describe(pos_) + " after the value");
        }
        if (ok) return root;
        if (error) *error = Where(errorPos_) + ": " + errorMessage_;
        return std::nullopt;
    }

  private:
    // Up to this many members an object's keys are compared one by one for duplicates.
    static constexpr size_t kFewMembers = 16;

    // The result is false in every case, so callers can report and leave in one return statement.
    bool Fail(const std::string& message) { return FailAt(pos_, message); }

    bool FailAt(size_t pos, const std::string& message) {
        errorPos_ = pos;
        errorMessage_ = message;
        // This looks at pos_, not at the reported `pos`. An unterminated string is reported at its
        // opening quote while pos_ stands at the end, and only the latter tells ParseObject that
        // the text was cut.
        atEnd_ = AtEnd();
        return false;
    }

    // A value that cannot be kept but leaves the structure readable: fatal unless recovering,
    // else the first one marks the root member being read for skipping.
    bool BadValue(size_t pos, const std::string& message) {
        if (!recovery_) return FailAt(pos, message);
        // Returning true lets the caller read on as though the value were good, so the rest of the
        // structure still gets checked. Later bad values in the same member are dropped, and the
        // note names the first.
        if (!bad_) bad_.emplace(pos, message);
        return true;
    }

    // Columns count characters, not bytes, so they match what an editor shows. Positions are
    // asked for in increasing order while recovering, so the count resumes where it stopped and
    // many notes cost one pass.
    std::string Where(size_t pos) {
        // The count only runs forward, so an earlier position means starting again from the top.
        if (pos < wherePos_) {
            wherePos_ = 0;
            whereLine_ = 1;
            whereColumn_ = 1;
        }
        for (; wherePos_ < pos && wherePos_ < text_.size(); ++wherePos_) {
            const auto c = static_cast<unsigned char>(text_[wherePos_]);
            // Continuation bytes have the form 10xxxxxx and add no column, so a two-byte character
            // moves the column by one.
            if (c == '\n') {
                ++whereLine_;
                whereColumn_ = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++whereColumn_;
            }
        }
        return "line " + std::to_string(whereLine_) + ", column " + std::to_string(whereColumn_);
    }

    std::string Describe(size_t pos) const {
        if (pos >= text_.size()) return "end of input";
        const auto c = static_cast<unsigned char>(text_[pos]);
        if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        return std::string("byte 0x") + "0123456789ABCDEF"[c >> 4] + "0123456789ABCDEF"[c & 15];
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no character the grammar looks for, so callers can compare
    // without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            // Indentation is long runs of spaces: eight at a time where they are.
            static constexpr char kEightSpaces[] = "        ";
            if (text_.size() - pos_ >= 8 &&
                std::memcmp(text_.data() + pos_, kEightSpaces, 8) == 0) {
                pos_ += 8;
                continue;
            }
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // `out` is a null made for the value: a value is read into place, never moved there.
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
                out.type_ = Json::Type::String;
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
        const std::string_view found = text_.substr(pos_, word.size());
        if (found != word) {
            // The start of the word at the very end was cut, not misspelt.
            const size_t start = pos_;
            // For "tru" at the end of the text, moving pos_ to the end makes FailAt record a cut,
            // while the error still points at the "t". "trux" does not match the word and remains
            // a plain error.
            if (word.substr(0, found.size()) == found) pos_ = text_.size();
            return FailAt(start, "invalid literal");
        }
        pos_ += word.size();
        out = std::move(value);
        return true;
    }

    // False when `depth` is too deep. While recovering, the value is stepped over to its end
    // (no deeper recursion) and counts as a bad value, costing only its root member.
    bool TooDeep(int depth, bool& ok) {
        if (depth <= Json::kMaxDepth) return false;
        const std::string message =
            "nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels";
        const size_t start = pos_;
        ok = recovery_ && SkipNested() ? BadValue(start, message) : FailAt(start, message);
        return true;
    }

    // Steps over the array or object at pos_, strings and all; false when the text ends first.
    bool SkipNested() {
        size_t open = 0;
        bool inString = false;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (inString) {
                if (c == '\\') {
                    ++pos_;
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++open;
            } else if ((c == '}' || c == ']') && --open == 0) {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    bool ParseArray(Json& out, int depth) {
        if (bool ok = false; TooDeep(depth, ok)) return ok;
        out.type_ = Json::Type::Array;
        ++pos_;  // '['
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return true;
        }
        out.elements_.reserve(2);  // most arrays are points and sizes: one allocation, no move
        while (true) {
            if (!ParseValue(out.elements_.emplace_back(), depth)) return false;
            SkipSpace();
            if (Peek() == ']') {
                ++pos_;
                return true;
            }
            if (Peek() != ',')
                return Fail("unexpected " + Describe(pos_) + ", expected ',' or ']'");
            ++pos_;
            SkipSpace();
            if (Peek() == ']') return Fail("trailing comma");
        }
    }

    bool ParseObject(Json& out, int depth) {
        if (bool ok = false; TooDeep(depth, ok)) return ok;
        out.type_ = Json::Type::Object;
        // The member being read is read into place at the end of members_; it leaves again when
        // it is a duplicate or skipped. Where each key before it sits, so duplicates are found in
        // constant time in a large object; a small one, as most are, is searched through instead
        // of tabled.
        auto& members = out.members_;
        std::unordered_map<std::string, size_t> places;
        const auto placeOf = [&](const std::string& key) -> std::optional<size_t> {
            const size_t before = members.size() - 1;
            if (before <= kFewMembers) {
                for (size_t i = 0; i < before; ++i) {
                    if (members[i].first == key) return i;
                }
                return std::nullopt;
            }
            for (size_t i = places.size(); i < before; ++i) places.emplace(members[i].first, i);
            const auto place = places.find(key);
            if (place == places.end()) return std::nullopt;
            return place->second;
        };
        ++pos_;  // '{'
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return true;
        }
        members.reserve(6);  // a template node's: its name, rectangle, components, children
        const bool root = depth == 1;
        while (true) {
            SkipSpace();
            const size_t keyPos = pos_;
            auto& [key, value] = members.emplace_back();
            bool valueDone = false;
            bool closed = false;
            const bool whole = ParseMember(key, value, depth, valueDone, closed);
            // Cut inside the root object: the members before the cut stay, and so does one whose
            // value ended before it, unless a number, whose last digits may be what was cut.
            const bool cut = !whole && root && recovery_ && atEnd_;
            if (!whole && !cut) return false;
            if (cut && (!valueDone || value.IsNumber())) {
                members.pop_back();
                break;
            }
            if (root && bad_) {
                recovery_->notes.push_back("skipped key \"" + key + "\": " + bad_->second + " at " +
                                           Where(bad_->first));
                bad_.reset();
                members.pop_back();
            } else if (const auto place = placeOf(key)) {
                if (!recovery_) return FailAt(keyPos, "duplicate key \"" + key + "\"");
                recovery_->notes.push_back("duplicate key \"" + key + "\" at " + Where(keyPos) +
                                           ": the last one kept");
                members[*place].second = std::move(value);
                members.pop_back();
            }
            if (cut) break;
            if (closed) return true;
        }
        cut_ = true;
        bad_.reset();  // it was in the member the cut took
        return true;
    }

    // One `"key": value` and the ',' or '}' after it, so a member counts only once it is whole.
    bool ParseMember(std::string& key, Json& value, int depth, bool& valueDone, bool& closed) {
        if (Peek() != '"') return Fail("unexpected " + Describe(pos_) + ", expected a key");
        if (!ParseString(key)) return false;
        SkipSpace();
        if (Peek() != ':') return Fail("expected ':'");
        ++pos_;
        // The depth goes on unchanged, because ParseValue adds the level when it meets another
        // container.
        if (!ParseValue(value, depth)) return false;
        // Set before the delimiter is looked at, so ParseObject can tell a cut inside the value
        // from one just after it.
        valueDone = true;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            closed = true;
            return true;
        }
        if (Peek() != ',') return Fail("unexpected " + Describe(pos_) + ", expected ',' or '}'");
        // A comma proves the value is complete. In {"a":1, the number is therefore kept, and the
        // cut is found only when the next key is read.
        ++pos_;
        SkipSpace();
        if (Peek() == '}') return Fail("trailing comma");
        return true;
    }

    bool ReadHex4(uint32_t& out) {
        // pos_ is at most the text size here, so the unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < 4) {
            const size_t start = pos_;
            pos_ = text_.size();  // cut, as far as anyone can tell
            return FailAt(start, "expected four hex digits after \\u");
        }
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
                // pos_ still stands at the first of the four characters, so the error points there
                // and not at the wrong digit.
                return Fail("expected four hex digits after \\u");
            }
            // "00e9" builds up as 0, 0, 14, 233.
            out = out * 16 + digit;
        }
        pos_ += 4;
        return true;
    }

    // Entered with pos_ on the backslash, whose position is kept so that most errors point at the
    // start of the escape.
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
        // The escape is already consumed, so a recovering parse goes on with the next character of
        // the string and appends nothing for it.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return BadValue(escapePos, "unpaired surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low;
            // Whatever follows a lone high surrogate is left unread, and ParseString then takes it
            // as ordinary text.
            if (text_.substr(pos_, 2) != "\\u") return BadValue(escapePos, "unpaired surrogate");
            pos_ += 2;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return BadValue(escapePos, "unpaired surrogate");
            // Each half carries ten bits above 0x10000. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
    }

    // The length of the UTF-8 sequence at pos_, or 0 when it is not one: overlong forms,
    // surrogates and values past U+10FFFF are refused.
    size_t Utf8Length() const {
        const auto lead = static_cast<unsigned char>(text_[pos_]);
        size_t length;
        uint32_t cp;
        uint32_t min;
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
            return 0;
        }
        if (text_.size() - pos_ < length) return 0;
        for (size_t i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(text_[pos_ + i]);
            if ((c & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return length;
    }

    bool ParseString(std::string& out) {
        const size_t start = pos_;
        ++pos_;  // opening quote
        while (true) {
            // A run of plain ASCII and whole UTF-8 sequences goes in at once.
            const size_t run = pos_;
            while (pos_ < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[pos_]);
                const size_t length = IsPlain(c) ? 1 : c < 0x80 ? 0 : Utf8Length();
                if (length == 0) break;
                pos_ += length;
            }
            out.append(text_.data() + run, pos_ - run);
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
            } else {
                // A byte that starts no UTF-8 sequence. Past it the string goes on: its closing
                // quote cannot be part of one.
                if (!BadValue(pos_, "invalid UTF-8")) return false;
                ++pos_;
            }
        }
    }

    // A string's byte that stands for itself: ASCII, neither a control, a quote nor a backslash.
    static bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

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
            const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
            if (result.ec == std::errc() && result.ptr == token.data() + token.size()) {
                out = Json(value);
                return true;
            }
        }
        const double value = ParseDouble(token).value_or(HUGE_VAL);
        if (!std::isfinite(value)) return BadValue(start, "number out of range");
        out = Json(value);
        return true;
    }

    std::string_view text_;
    // Not owned, and null in strict mode; bad_ and cut_ are set only when it is present.
    Json::Recovery* recovery_;
    size_t pos_ = 0;
    size_t errorPos_ = 0;
    std::string errorMessage_;
    bool atEnd_ = false;  // the last failure came from running out of text
    bool cut_ = false;
    std::optional<std::pair<size_t, std::string>> bad_;  // the first bad value in this member
    // Where has counted up to this byte, and the next two fields are the line and column there.
    // The three must change together.
    size_t wherePos_ = 0;
    size_t whereLine_ = 1;
    size_t whereColumn_ = 1;
};

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    return JsonParser(text, nullptr).Run(error);
}

std::optional<Json> Json::ParseRecovering(std::string_view text, Recovery& recovery,
                                          std::string* error) {
    // Notes are appended and `cutShort` is only ever set to true, so a Recovery used for a second
    // text still carries the results of the first.
    return JsonParser(text, &recovery).Run(error);
}

}  // namespace host
