// Saturating: int sums and products that stop at the int limits instead of overflowing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Points and combos grow by sums and products that a saved value near the limit (or a very long
// game) could push past what an int holds: they stop at the limit instead.
namespace Saturating {

inline int Clamped(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int Add(int a, int b) {
    return Clamped(static_cast<int64_t>(a) + b);
}
inline int Multiply(int a, int b) {
    return Clamped(static_cast<int64_t>(a) * b);
}

}  // namespace Saturating
