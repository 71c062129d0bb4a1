// The easing curves' formulas (Easing.h).
#include "host/motion/Easing.h"

#include <cmath>

namespace host {

namespace {
constexpr float kBackOvershoot = 1.70158f;  // about a 10% overshoot
}  // namespace

float Ease(EaseKind kind, float t) {
    // The curves' own formulas are off by an ulp or so at the ends; finished tweens must land.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case EaseKind::Linear:
            return t;
        case EaseKind::OutQuad:
            return t * (2 - t);
        case EaseKind::OutBack: {
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case EaseKind::InBack:
            return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case EaseKind::InCirc:
            return 1 - std::sqrt(1 - t * t);
    }
    return t;
}

}  // namespace host
