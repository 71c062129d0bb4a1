// NumberText against the C library: the same text for every number, the same value (or refusal)
// for every text, over a table of edge cases and many random values.
#include "host/data/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace host {
namespace {

std::string CFormat(const char* format, int precision, double v) {
    char buf[2048];
    std::snprintf(buf, sizeof buf, format, precision, v);
    return buf;
}

// strtod over the whole text, as the game's callers judge it: refused unless it reads to the end.
std::optional<double> CParseDouble(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}
std::optional<float> CParseFloat(const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}

// The fewest "%.*g" digits that strtod (strtof) reads back as the number.
std::string CShortest(double v) {
    std::string text;
    for (int precision = 1; precision <= 17; ++precision) {
        text = CFormat("%.*g", precision, v);
        if (std::strtod(text.c_str(), nullptr) == v) break;
    }
    return text;
}
std::string CShortest(float v) {
    std::string text;
    for (int precision = 1; precision <= 9; ++precision) {
        text = CFormat("%.*g", precision, static_cast<double>(v));
        if (std::strtof(text.c_str(), nullptr) == v) break;
    }
    return text;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

void ExpectFormatsLikeC(double v) {
    for (int precision : {0, 1, 2, 3, 6, 9, 15, 16, 17, 20}) {
        ASSERT_EQ(FormatGeneral(v, precision), CFormat("%.*g", precision, v))
            << "%.*g, precision " << precision << ", of " << CFormat("%.*a", 13, v);
    }
    for (int decimals : {0, 1, 2, 3, 6}) {
        ASSERT_EQ(FormatFixed(v, decimals), CFormat("%.*f", decimals, v))
            << "%.*f, decimals " << decimals << ", of " << CFormat("%.*a", 13, v);
    }
    if (std::isfinite(v)) {
        ASSERT_EQ(FormatShortest(v), CShortest(v)) << "shortest of " << CFormat("%.*a", 13, v);
        const auto f = static_cast<float>(v);
        if (std::isfinite(f)) {
            ASSERT_EQ(FormatShortest(f), CShortest(f))
                << "shortest float of " << CFormat("%.*a", 13, v);
        }
    }
}

void ExpectParsesLikeC(const std::string& text) {
    const std::optional<double> d = ParseDouble(text), cd = CParseDouble(text);
    ASSERT_EQ(d.has_value(), cd.has_value()) << "double from \"" << text << "\"";
    if (d) {
        ASSERT_TRUE(SameBits(*d, *cd)) << "double from \"" << text << "\": " << *d << " vs " << *cd;
    }
    const std::optional<float> f = ParseFloat(text), cf = CParseFloat(text);
    ASSERT_EQ(f.has_value(), cf.has_value()) << "float from \"" << text << "\"";
    if (f) {
        ASSERT_TRUE(SameBits(*f, *cf)) << "float from \"" << text << "\": " << *f << " vs " << *cf;
    }
}

TEST(NumberTextTest, FormatsEdgeCasesAsTheCLibraryDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> groups = {
        {0.0, -0.0, 1, -1, inf, -inf, nan, -nan},
        // Halfway and nearly halfway at some precision.
        {0.5, 1.5, 2.5, -2.5, 0.05, 0.15, 0.25, 0.35, 0.125, 9.5, 99.5, 999.9999, 9.9999995,
         59.999999, 4503599627370496.5, 9007199254740993.0},
        {0.1, 0.2, 0.3, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 0.016666666666666666, 60.1, 3.14159},
        // Where %g turns to an exponent, and large and small powers of ten.
        {0.00001, 0.0001, 0.000123456, 123456, 1234567, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 1e100,
         1e-100, 1e300, 1e308, 123456789012345678.0},
        // Whole numbers either side of the largest a precision writes without an exponent.
        {9, 10, 50, -50, 99, 100, 999999, -999999, 1000000, 99999999999999.0, 999999999999999.0,
         9999999999999998.0},
        {DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, DBL_MIN / 3, DBL_EPSILON, FLT_MAX, FLT_MIN,
         FLT_TRUE_MIN},
    };
    for (const auto& group : groups) {
        for (const double v : group) ExpectFormatsLikeC(v);
    }
}

TEST(NumberTextTest, ReadsAndRefusesTextAsTheCLibraryDoes) {
    const std::vector<std::vector<std::string>> groups = {
        // Plain forms, and text that stops before its end or reads nothing.
        {"0",
         "-0",
         "+0",
         "1",
         "-1",
         "0.5",
         ".5",
         "5.",
         ".",
         "-.",
         "",
         " ",
         "  1.25",
         "1.25 ",
         "\t\n\v\f\r7",
         "1e",
         "1e+",
         "1e-",
         "1e5",
         "1E5",
         "1e+05",
         "1e-5",
         "-1.5e-3",
         "+.5e1",
         "1..2",
         "1.2.3",
         "--1",
         "+-1",
         "- 1",
         "1x",
         "00000000000000000000000000001.5",
         "0.000000000000000000000000000015e30"},
        // Hexadecimal, with ties and the ends of the ranges.
        {"0x", "0x1", "0X1A", "0x1.8p1", "0x1p-1", "0x.8", "0x1p", "0x1p+", "0xg",
         "0x1.fffffffffffff8p1023", "0x1.fffffep127", "0x1p-1074", "0x1p-1075", "0x1.000001p-1075",
         "0x1.0000010000000001p0", "0x1.0000030000000000p0"},
        {"inf", "-inf", "INF", "Infinity", "-INFINITY", "infin", "infinityx", "nan", "-nan", "NaN",
         "nan()", "nan(123abc_)", "nan(", "nan(1 2)", "nanx"},
        // Past the ends, at the subnormals, and halfway between neighbours.
        {"1e400",
         "-1e400",
         "1e-400",
         "1e-320",
         "2.4703282292062327e-324",
         "2.4703282292062328e-324",
         "4.9406564584124654e-324",
         "2.2250738585072011e-308",
         "2.2250738585072014e-308",
         "1.7976931348623157e308",
         "1.7976931348623158e308",
         "1.7976931348623159e308",
         "3.4028235e38",
         "3.4028236e38",
         "3.40282357e38",
         "1.4e-45",
         "7.0e-46",
         "7.1e-46",
         "1.17549435e-38",
         "8.5e-323",
         "1e99999999999999999999",
         "1e-99999999999999999999",
         "0e99999",
         "0.5e-99999"},
        {"9007199254740993", "9007199254740992.5", "9007199254740993.0000000000000000000001",
         "16777217", "16777217.0001", "0.1", "0.2", "0.3", "123456789012345678901234567890",
         "1e23"},
    };
    for (const auto& group : groups) {
        for (const std::string& text : group) ExpectParsesLikeC(text);
    }
    // Long digits: a halfway point between two doubles, then one more digit far away.
    std::string half = "9007199254740993";
    ExpectParsesLikeC(half + "." + std::string(1000, '0'));
    ExpectParsesLikeC(half + "." + std::string(1000, '0') + "1");
    ExpectParsesLikeC("0." + std::string(400, '0') + "1");
    ExpectParsesLikeC("1" + std::string(400, '0'));
    ExpectParsesLikeC(std::string(2000, '9') + "e-2000");
}

TEST(NumberTextTest, RandomValuesFormatAndReadBackAsTheCLibraryDoes) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 5000; ++i) {
        // Every bit pattern is as likely: all exponents, subnormals, whole numbers by chance.
        uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (i % 4 == 1)
            v = std::ldexp(static_cast<double>(random() % 2000000) - 1000000,
                           -static_cast<int>(random() % 12));
        if (i % 4 == 2) v = static_cast<double>(static_cast<float>(v));
        ExpectFormatsLikeC(v);
        for (int precision : {1, 6, 9, 17}) {
            const std::string text = CFormat("%.*g", precision, v);
            ExpectParsesLikeC(text);
            ExpectParsesLikeC(CFormat("%.*e", precision + 3, v));
        }
        ExpectParsesLikeC(CFormat("%.*a", static_cast<int>(random() % 16), v));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace host
