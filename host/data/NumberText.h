// NumberText: numbers written and read exactly as the C library's printf and strtod do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// printf's "%.*f": `decimals` digits after the point, rounded half to even on the exact value.
std::string FormatFixed(double v, int decimals);

// printf's "%.*g" ("%g" is precision 6): `precision` significant digits, trailing zeros dropped,
// an exponent ("1e+20", "1.5e-05") where the number is too large or too small for plain digits.
std::string FormatGeneral(double v, int precision = 6);

// The fewest significant digits of "%.*g" (at most 17 for a double, 9 for a float) that read back
// as exactly `v`.
std::string FormatShortest(double v);
std::string FormatShortest(float v);

// strtod and strtof over the whole text: leading white space, a sign, decimal or hexadecimal
// ("0x1.8p3") digits, "inf", "infinity" or "nan", rounded to the nearest value (ties to even).
// Empty where strtod would stop before the end of the text.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace host
