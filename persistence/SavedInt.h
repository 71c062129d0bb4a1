// SavedInt: whole numbers and fractions read back from the preference store, checked.
#pragma once

#include <string>

// Whole numbers read back from the preference store. The file is outside input: a value of
// another type or out of its range is logged, one line naming the key and the values, before the
// game uses it.
namespace SavedInt {

enum class OutOfRange {
    Clamp,     // the nearest end of the range is used (scores, counts, the combo)
    Fallback,  // the fallback is used (a ring slot loads empty)
    Keep,      // used unchanged: its readers answer unknown values with their defaults (modes)
};

struct Range {
    int min;
    int max;
    OutOfRange outside;
};

// `fallback` when the key is missing (silently) or holds a string or a fraction (logged); a
// float holding a whole number is read as that number, with a log line.
int Read(const std::string& key, int fallback, Range range);

// A number from 0 to 1 (the sound switch's volume): `fallback` when the key is missing
// (silently) or holds a string or a value that is no number (logged); a whole number is read as
// that number and one outside 0..1 is clamped, each with a log line.
float ReadFraction(const std::string& key, float fallback);

}  // namespace SavedInt
