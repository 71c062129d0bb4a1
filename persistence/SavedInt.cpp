#include "persistence/SavedInt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/runtime/Host.h"

namespace SavedInt {

namespace {

constexpr std::size_t kShownChars = 40;  // of a stored string, in a log line

// The store gives the fallback for any other type: two fallbacks that differ tell them apart.
bool HoldsInt(const host::PreferenceStore& prefs, const std::string& key) {
    return prefs.GetInt(key, 0) != 0 || prefs.GetInt(key, 1) != 1;
}

// A float read as a whole number when it is one and fits, else nothing.
bool WholeFloat(float v, int& out) {
    if (!std::isfinite(v) || v != std::trunc(v)) return false;
    if (v < static_cast<float>(std::numeric_limits<int>::min()) ||
        v >= static_cast<float>(std::numeric_limits<int>::max())) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

std::string Shown(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

int Read(const std::string& key, int fallback, Range range) {
    host::Host& host = host::Host::Current();
    const host::PreferenceStore& prefs = host.Prefs();
    host::Log& log = host.GetLog();
    if (!prefs.HasKey(key)) return fallback;

    int value = 0;
    if (HoldsInt(prefs, key)) {
        value = prefs.GetInt(key, 0);
    } else {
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
    if (value >= range.min && value <= range.max) return value;

    const std::string said = "saved value: " + key + " = " + std::to_string(value) +
                             " is outside " + std::to_string(range.min) + ".." +
                             std::to_string(range.max);
    switch (range.outside) {
        case OutOfRange::Clamp: {
            const int clamped = std::clamp(value, range.min, range.max);
            log.Warning(said + "; " + std::to_string(clamped) + " is used");
            return clamped;
        }
        case OutOfRange::Fallback:
            log.Warning(said + "; " + std::to_string(fallback) + " is used");
            return fallback;
        case OutOfRange::Keep:
            break;
    }
    log.Warning(said + "; it is kept as it is");
    return value;
}

}  // namespace SavedInt
