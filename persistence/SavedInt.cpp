// Saved numbers read back: type and range checks, a log line for each wrong type or range.
#include "persistence/SavedInt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/data/NumberText.h"
#include "host/runtime/Host.h"

namespace SavedInt {

namespace {

constexpr std::size_t kShownChars = 40;  // of a stored string, in a log line

// The store gives the fallback for any other type: two fallbacks that differ tell them apart.
bool HoldsInt(const host::PreferenceStore& prefs, const std::string& key) {
    // A stored 0 fails the first test but passes the second, since 0 comes back where 1 was
    // offered; a stored 1 passes the first. A string returns 0 and then 1, so both tests fail.
    return prefs.GetInt(key, 0) != 0 || prefs.GetInt(key, 1) != 1;
}

// A float read as a whole number when it is one and fits, else nothing.
bool WholeFloat(float v, int& out) {
    // The finite test turns away infinities and NaN; the truncation test turns away fractions, as
    // 2.5 differs from 2.
    if (!std::isfinite(v) || v != std::trunc(v)) return false;
    // The lowest int converts to float exactly, but the highest, 2147483647, rounds up to
    // 2147483648. Hence `>=` at the top: that float doesn't fit an int, and casting it would be
    // undefined behaviour.
    if (v < static_cast<float>(std::numeric_limits<int>::min()) ||
        v >= static_cast<float>(std::numeric_limits<int>::max())) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

std::string Shown(float v) {
    std::string s = host::FormatFixed(static_cast<double>(v), 6);  // std::to_string's digits
    // Trailing zeros go first, then a bare point: "2.500000" becomes "2.5", and "10.000000"
    // becomes "10." and then "10". The point stops the erasing, so the zero of 10 stays.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

int Read(const std::string& key, int fallback, Range range) {
    host::Host& host = host::Host::Current();
    const host::PreferenceStore& prefs = host.Prefs();
    host::Log& log = host.GetLog();
    // Checked first because the getters answer a missing key with their fallback too, which would
    // then be logged as a wrong type.
    if (!prefs.HasKey(key)) return fallback;

    int value = 0;
    if (HoldsInt(prefs, key)) {
        value = prefs.GetInt(key, 0);
    } else {
        // NaN as the fallback can't be confused with a stored number such as 0, so getting it back
        // sends the key down the string path.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float f = prefs.GetFloat(key, nan);
        if (std::isnan(f)) {
            std::string s = prefs.GetString(key);
            if (s.size() > kShownChars) s = s.substr(0, kShownChars) + "...";
            log.Warning("saved value: " + key + " holds the string \"" + s +
                        "\", not a whole number; " + std::to_string(fallback) + " is used");
            return fallback;
        }
        if (!WholeFloat(f, value)) {
            log.Warning("saved value: " + key + " holds the float " + Shown(f) +
                        ", not a whole number; " + std::to_string(fallback) + " is used");
            return fallback;
        }
        log.Warning("saved value: " + key + " holds the float " + Shown(f) + "; it is read as " +
                    std::to_string(value));
    }
    // Whole floats pass through here as well: 12.0 read for 0 to 8 logs its type first and its
    // range second.
    if (value >= range.min && value <= range.max) return value;

    const std::string said = "saved value: " + key + " = " + std::to_string(value) +
                             " is outside " + std::to_string(range.min) + ".." +
                             std::to_string(range.max);
    switch (range.outside) {
        case OutOfRange::Clamp: {
            // With a range of 0 to 999, 1200 becomes 999 and -5 becomes 0.
            const int clamped = std::clamp(value, range.min, range.max);
            log.Warning(said + "; " + std::to_string(clamped) + " is used");
            return clamped;
        }
        case OutOfRange::Fallback:
            log.Warning(said + "; " + std::to_string(fallback) + " is used");
            return fallback;
        // Leaves the switch for the shared ending, where the number is logged and returned
        // unchanged, so callers must cope with values outside their range.
        case OutOfRange::Keep:
            break;
    }
    log.Warning(said + "; it is kept as it is");
    return value;
}

float ReadFraction(const std::string& key, float fallback) {
    host::Host& host = host::Host::Current();
    const host::PreferenceStore& prefs = host.Prefs();
    host::Log& log = host.GetLog();
    if (!prefs.HasKey(key)) return fallback;

    const float nan = std::numeric_limits<float>::quiet_NaN();
    float value = prefs.GetFloat(key, nan);
    // The float is tried first here, the reverse of Read; a stored 1 has no float to give and is
    // picked up as an int, becoming 1.0.
    if (std::isnan(value) && HoldsInt(prefs, key)) {
        value = static_cast<float>(prefs.GetInt(key, 0));
        log.Warning("saved value: " + key + " holds the whole number " + Shown(value) +
                    ", not a float; it is read as " + Shown(value));
    }
    // Has to come before the range check: NaN would pass through std::clamp unchanged, and an
    // infinity would turn into 0 or 1 instead of giving the fallback.
    if (!std::isfinite(value)) {
        log.Warning("saved value: " + key + " holds no number from 0 to 1; " + Shown(fallback) +
                    " is used");
        return fallback;
    }
    if (value >= 0 && value <= 1) return value;
    // A whole number converted above can land here too: 5 is logged once for its type and again as
    // it is cut to 1.
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    log.Warning("saved value: " + key + " = " + Shown(value) + " is outside 0..1; " +
                Shown(clamped) + " is used");
    return clamped;
}

}  // namespace SavedInt
