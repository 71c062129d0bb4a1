// Number text without the C library's printf and strtod (NumberText.h): both work from the exact
// value, held as a big whole number, so every result is the correctly rounded one they give.
#include "host/data/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace host {

namespace {

// A big number's words on the stack. The largest any number here needs stays below 4,000 bits
// (an 800-digit number over 10^1128 while it is divided, or a double's exact value), so a number
// never outgrows them.
class Words {
  public:
    static constexpr size_t kCapacity = 160;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    uint32_t& operator[](size_t i) { return data_[i]; }
    const uint32_t& operator[](size_t i) const { return data_[i]; }
    uint32_t back() const { return data_[count_ - 1]; }
    uint32_t* begin() { return data_; }
    uint32_t* end() { return data_ + count_; }
    void push_back(uint32_t x) {
        if (count_ < kCapacity) data_[count_++] = x;
    }
    void pop_back() { --count_; }
    void InsertLowZeros(size_t n) {
        if (n == 0 || count_ + n > kCapacity) return;
        std::memmove(data_ + n, data_, count_ * sizeof(uint32_t));
        std::fill(data_, data_ + n, 0u);
        count_ += n;
    }

  private:
    uint32_t data_[kCapacity];
    size_t count_ = 0;
};

// A whole number of any size, 32 bits a word, lowest word first, no high zero words.
struct Big {
    Words w;

    explicit Big(uint64_t v = 0) {
        while (v) {
            w.push_back(static_cast<uint32_t>(v));
            v >>= 32;
        }
    }
    bool Zero() const { return w.empty(); }
    void Mul(uint32_t m) {
        uint64_t carry = 0;
        for (uint32_t& x : w) {
            carry += static_cast<uint64_t>(x) * m;
            x = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) w.push_back(static_cast<uint32_t>(carry));
    }
    void Add(uint32_t a) {
        uint64_t carry = a;
        for (size_t i = 0; carry && i < w.size(); ++i) {
            carry += w[i];
            w[i] = static_cast<uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) w.push_back(static_cast<uint32_t>(carry));
    }
    void MulPow(uint32_t base, int times) {  // *= base^times
        for (; times > 0; --times) Mul(base);
    }
    void Shl(int bits) {
        if (Zero() || bits <= 0) return;
        const int words = bits / 32, rest = bits % 32;
        if (rest) {
            uint32_t carry = 0;
            for (uint32_t& x : w) {
                const uint32_t next = x >> (32 - rest);
                x = (x << rest) | carry;
                carry = next;
            }
            if (carry) w.push_back(carry);
        }
        w.InsertLowZeros(static_cast<size_t>(words));
    }
    void Shr1() {
        for (size_t i = 0; i < w.size(); ++i) {
            w[i] = (w[i] >> 1) | (i + 1 < w.size() ? w[i + 1] << 31 : 0);
        }
        if (!w.empty() && w.back() == 0) w.pop_back();
    }
    int Bits() const {
        if (w.empty()) return 0;
        int top = 0;
        for (uint32_t x = w.back(); x; x >>= 1) ++top;
        return static_cast<int>(w.size() - 1) * 32 + top;
    }
    uint32_t DivSmall(uint32_t d) {  // /= d, returns the remainder
        uint64_t rest = 0;
        for (size_t i = w.size(); i-- > 0;) {
            rest = (rest << 32) | w[i];
            w[i] = static_cast<uint32_t>(rest / d);
            rest %= d;
        }
        while (!w.empty() && w.back() == 0) w.pop_back();
        return static_cast<uint32_t>(rest);
    }
    friend int Compare(const Big& a, const Big& b) {
        if (a.w.size() != b.w.size()) return a.w.size() < b.w.size() ? -1 : 1;
        for (size_t i = a.w.size(); i-- > 0;) {
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        }
        return 0;
    }
    void Sub(const Big& b) {  // -= b, b no larger
        int64_t borrow = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            int64_t x = static_cast<int64_t>(w[i]) - borrow - (i < b.w.size() ? b.w[i] : 0);
            borrow = x < 0;
            w[i] = static_cast<uint32_t>(x + (borrow << 32));
        }
        while (!w.empty() && w.back() == 0) w.pop_back();
    }
};

// A positive number as decimal digits: 0.DIGITS x 10^point, no leading or trailing zero digit.
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal ExactDecimal(double v) {
    Decimal d;
    if (v == 0) return d;
    int e = 0;
    const double fraction = std::frexp(v, &e);
    Big n(static_cast<uint64_t>(std::ldexp(fraction, 53)));
    int exponent = e - 53;  // v = n x 2^exponent
    int tens = 0;           // and then v = n x 10^tens
    if (exponent >= 0) {
        n.Shl(exponent);
    } else {
        n.MulPow(5, -exponent);
        tens = exponent;
    }
    std::string reversed;
    while (!n.Zero()) {
        uint32_t chunk = n.DivSmall(1000000000);
        for (int i = 0; i < 9; ++i, chunk /= 10) reversed += static_cast<char>('0' + chunk % 10);
    }
    while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
    d.digits.assign(reversed.rbegin(), reversed.rend());
    d.point = static_cast<int>(d.digits.size()) + tens;
    size_t end = d.digits.size();
    while (end > 0 && d.digits[end - 1] == '0') --end;
    d.digits.resize(end);
    return d;
}

// Keeps the first `keep` digits (those before 10^(point - keep)), rounding half to even.
void Round(Decimal& d, int keep) {
    const int size = static_cast<int>(d.digits.size());
    if (keep >= size) return;
    bool up = false;
    if (keep >= 0) {
        const char next = d.digits[static_cast<size_t>(keep)];
        const bool odd = keep > 0 && (d.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
        up = next > '5' || (next == '5' && (size > keep + 1 || odd));
    }
    d.digits.resize(static_cast<size_t>(keep < 0 ? 0 : keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') --i;
        d.digits.resize(i);
        if (i == 0) {
            d.digits = "1";
            d.point += keep <= 0 ? 1 - keep : 1;
            return;
        }
        ++d.digits[i - 1];
    }
    size_t end = d.digits.size();
    while (end > 0 && d.digits[end - 1] == '0') --end;
    d.digits.resize(end);
    if (d.digits.empty()) d.point = 0;
}

char DigitAt(const Decimal& d, int index) {  // the digit at 10^(point - 1 - index), 0 past the ends
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<size_t>(index)]
               : '0';
}

// Plain digits: the whole part, then `decimals` digits after the point.
void WritePlain(std::string& out, const Decimal& d, int decimals) {
    if (d.point <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.point; ++i) out += DigitAt(d, i);
    }
    if (decimals <= 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.point + i);
}

bool WriteSpecial(std::string& out, double v) {
    if (std::signbit(v)) out += '-';
    if (std::isnan(v)) {
        out += "nan";
    } else if (std::isinf(v)) {
        out += "inf";
    } else {
        return false;
    }
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if ((text[i] | 0x20) != word[i]) return false;
    }
    return true;
}

// Digits kept of a long decimal number: past them a digit 1 stands for all the rest, as no
// halfway point between two doubles needs more than 767 significant digits to tell it apart.
constexpr int kMaxDigits = 800;
constexpr int kMaxHexDigits = 40;
constexpr long kExponentCap = 100000;  // far beyond any result that is not zero or infinity

// The parsed value: n x 10^tens x 2^twos.
struct Parts {
    Big n;
    long tens = 0;
    long twos = 0;
    bool hex = false;
    int bitsOrDigits = 0;  // n's decimal digits, or its bits for a hexadecimal number
};

// The exponent after 'e' or 'p': a sign and digits, or nothing when they do not follow.
bool ReadExponent(std::string_view text, size_t& pos, long& exponent) {
    size_t at = pos + 1;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (value < kExponentCap) value = value * 10 + (text[at] - '0');
    }
    exponent = negative ? -value : value;
    pos = at;
    return true;
}

// The digits of a number (after its sign) up to the exponent; false when none is there.
bool ReadDigits(std::string_view text, size_t& pos, Parts& parts) {
    const int base = parts.hex ? 16 : 10;
    const int maxDigits = parts.hex ? kMaxHexDigits : kMaxDigits;
    // A digit more or less on either side of the point: a power of the base.
    const auto scale = [&parts](int digits) {
        if (parts.hex) {
            parts.twos += 4 * digits;
        } else {
            parts.tens += digits;
        }
    };
    int kept = 0;
    bool any = false, dropped = false, afterPoint = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        const int value = parts.hex ? HexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (value < 0) break;
        any = true;
        if (kept == 0 && value == 0) {  // a leading zero
            if (afterPoint) scale(-1);
            continue;
        }
        if (kept < maxDigits) {
            parts.n.Mul(static_cast<uint32_t>(base));
            parts.n.Add(static_cast<uint32_t>(value));
            ++kept;
            if (afterPoint) scale(-1);
        } else {
            dropped = dropped || value != 0;
            if (!afterPoint) scale(1);
        }
    }
    if (dropped) {  // stands for the digits dropped: below the last kept one, never zero
        parts.n.Mul(static_cast<uint32_t>(base));
        parts.n.Add(1);
        ++kept;
        scale(-1);
    }
    parts.bitsOrDigits = parts.hex ? parts.n.Bits() : kept;
    return any;
}

// n x 10^tens x 2^twos rounded to a value with `bits` significant bits whose smallest normal
// is 2^minExponent; returned as a double (exactly that value), or infinity when too large.
double RoundToBinary(Parts& parts, int bits, int minExponent, int maxExponent) {
    if (parts.n.Zero()) return 0;
    // Far outside the range: zero or infinity without the arithmetic.
    const long magnitude = parts.hex ? parts.bitsOrDigits + parts.twos
                                     : (parts.bitsOrDigits + parts.tens) * 3322L / 1000;
    if (magnitude > maxExponent + 8) return std::numeric_limits<double>::infinity();
    if (magnitude < minExponent - bits - 8) return 0;

    Big a = parts.n, b(1);
    if (parts.tens > 0) a.MulPow(10, static_cast<int>(parts.tens));
    if (parts.tens < 0) b.MulPow(10, static_cast<int>(-parts.tens));
    if (parts.twos > 0) a.Shl(static_cast<int>(parts.twos));
    if (parts.twos < 0) b.Shl(static_cast<int>(-parts.twos));
    // q = a x 2^shift / b has bits + 2 or bits + 3 bits: the value's, a rounding bit and more.
    const int shift = bits + 2 - (a.Bits() - b.Bits());
    if (shift > 0) a.Shl(shift);
    if (shift < 0) b.Shl(-shift);
    const int qBits = bits + 3;
    b.Shl(qBits - 1);
    uint64_t q = 0;
    for (int i = qBits - 1; i >= 0; --i, b.Shr1()) {
        if (Compare(a, b) >= 0) {
            a.Sub(b);
            q |= uint64_t{1} << i;
        }
    }
    bool sticky = !a.Zero();
    int length = 0;
    for (uint64_t x = q; x; x >>= 1) ++length;
    const int exponent = length - 1 - shift;  // the value is in [2^exponent, 2^(exponent + 1))
    const int keep = exponent >= minExponent ? bits : bits - (minExponent - exponent);
    const int drop = length - keep;
    uint64_t mantissa = drop >= 64 ? 0 : q >> drop;
    const bool half = drop >= 1 && drop <= 64 && ((q >> (drop - 1)) & 1);
    if (drop >= 2)
        sticky = sticky ||
                 (q & ((drop - 1 >= 64 ? ~uint64_t{0} : (uint64_t{1} << (drop - 1)) - 1))) != 0;
    if (half && (sticky || (mantissa & 1))) ++mantissa;
    return std::ldexp(static_cast<double>(mantissa), drop - shift);
}

// Whole-text strtod/strtof: `bits` and the exponents of the type's values.
std::optional<double> Parse(std::string_view text, int bits, int minExponent, int maxExponent) {
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    const std::string_view rest = text.substr(pos);
    const double sign = negative ? -1.0 : 1.0;
    if (StartsWithNoCase(rest, "inf")) {
        if (rest.size() == 3 || (rest.size() == 8 && StartsWithNoCase(rest, "infinity"))) {
            return sign * std::numeric_limits<double>::infinity();
        }
        return std::nullopt;
    }
    if (StartsWithNoCase(rest, "nan")) {
        bool whole = rest.size() == 3;
        if (rest.size() > 4 && rest[3] == '(' && rest.back() == ')') {
            whole = true;
            for (size_t i = 4; i + 1 < rest.size(); ++i) {
                const char c = rest[i];
                if (!(c == '_' || (c >= '0' && c <= '9') ||
                      ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))) {
                    whole = false;
                }
            }
        }
        if (rest.size() == 5 && rest[3] == '(' && rest[4] == ')') whole = true;
        if (!whole) return std::nullopt;
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }
    Parts parts;
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] | 0x20) == 'x') {
        size_t hexPos = pos + 2;
        Parts hexParts;
        hexParts.hex = true;
        if (ReadDigits(text, hexPos, hexParts)) {
            parts = std::move(hexParts);
            pos = hexPos;
        }
    }
    if (!parts.hex && !ReadDigits(text, pos, parts)) return std::nullopt;
    long exponent = 0;
    if (pos < text.size() && (text[pos] | 0x20) == (parts.hex ? 'p' : 'e') &&
        ReadExponent(text, pos, exponent)) {
        (parts.hex ? parts.twos : parts.tens) += exponent;
    }
    if (pos != text.size()) return std::nullopt;
    // Short numbers of a few digits: one exact division or product, as exact as the long way.
    if (!parts.hex && parts.n.w.size() <= 2 && parts.n.Bits() <= bits && parts.twos == 0) {
        const uint64_t n =
            parts.n.Zero()
                ? 0
                : parts.n.w[0] | (parts.n.w.size() > 1 ? uint64_t{parts.n.w[1]} << 32 : 0);
        const long limit = bits > 24 ? 22 : 10;
        if (parts.tens >= -limit && parts.tens <= limit) {
            static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const double power = kTens[parts.tens < 0 ? -parts.tens : parts.tens];
            if (bits > 24) {
                const double x = static_cast<double>(n);
                return sign * (parts.tens < 0 ? x / power : x * power);
            }
            const float x = static_cast<float>(n), p = static_cast<float>(power);
            return sign * static_cast<double>(parts.tens < 0 ? x / p : x * p);
        }
    }
    const double value = RoundToBinary(parts, bits, minExponent, maxExponent);
    if (value >= std::ldexp(1.0, maxExponent + 1))
        return sign * std::numeric_limits<double>::infinity();
    return sign * value;
}

}  // namespace

std::string FormatFixed(double v, int decimals) {
    std::string out;
    if (WriteSpecial(out, v)) return out;
    Decimal d = ExactDecimal(std::fabs(v));
    Round(d, d.point + decimals);
    WritePlain(out, d, decimals);
    return out;
}

namespace {

// "%.*g" of the number whose exact digits are `d`, after the sign.
void WriteGeneral(std::string& out, Decimal d, int precision) {
    if (precision <= 0) precision = 1;
    Round(d, precision);
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    if (exponent < precision && exponent >= -4) {
        WritePlain(out, d, static_cast<int>(d.digits.size()) - d.point);
        return;
    }
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1, std::string::npos);
    }
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) out += static_cast<char>('0' + magnitude / 100);
    out += static_cast<char>('0' + magnitude / 10 % 10);
    out += static_cast<char>('0' + magnitude % 10);
}

// The first of "%.1g" to "%.{most}g" that `readsBack` takes for the number.
template <class ReadsBack>
std::string Shortest(double v, int most, ReadsBack readsBack) {
    std::string out;
    if (WriteSpecial(out, v)) return out;
    const size_t sign = out.size();
    const Decimal exact = ExactDecimal(std::fabs(v));
    for (int precision = 1; precision <= most; ++precision) {
        out.resize(sign);
        WriteGeneral(out, exact, precision);
        if (readsBack(out)) break;
    }
    return out;
}

}  // namespace

std::string FormatGeneral(double v, int precision) {
    std::string out;
    if (WriteSpecial(out, v)) return out;
    // A whole number with no more digits than the precision is written as it is ("50"): its
    // digits straight from an integer, without the exact decimal the general path builds.
    const double magnitude = std::fabs(v);
    double limit = 10;
    for (int i = 1; i < std::min(precision, 15); ++i) limit *= 10;
    if (magnitude < limit && magnitude == std::floor(magnitude)) {
        out += std::to_string(static_cast<uint64_t>(magnitude));
        return out;
    }
    WriteGeneral(out, ExactDecimal(magnitude), precision);
    return out;
}

std::string FormatShortest(double v) {
    return Shortest(v, 17, [v](const std::string& text) { return ParseDouble(text) == v; });
}

std::string FormatShortest(float v) {
    return Shortest(static_cast<double>(v), 9,
                    [v](const std::string& text) { return ParseFloat(text) == v; });
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse(text, 53, -1022, 1023);
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> value = Parse(text, 24, -126, 127);
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace host
