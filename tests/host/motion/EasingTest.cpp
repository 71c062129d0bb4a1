#include "host/motion/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace host {
namespace {

constexpr EaseKind kAllEases[] = {EaseKind::Linear, EaseKind::OutQuad, EaseKind::OutBack,
                                  EaseKind::InBack, EaseKind::InCirc};

// Tweens must land exactly on their end values, also when asked slightly outside the run.
TEST(EasingTest, EndsAreExactAndTimeIsClamped) {
    for (EaseKind kind : kAllEases) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(Ease(kind, 0), 0.0f);
        EXPECT_EQ(Ease(kind, 1), 1.0f);
        EXPECT_EQ(Ease(kind, -0.5f), 0.0f);
        EXPECT_EQ(Ease(kind, 1.5f), 1.0f);
    }
}

// Values of the standard curves (back overshoot 1.70158).
TEST(EasingTest, KnownValues) {
    struct Case {
        EaseKind kind;
        float t;
        float expected;
    };
    const Case cases[] = {
        {EaseKind::Linear, 0.3f, 0.3f},        {EaseKind::OutQuad, 0.5f, 0.75f},
        {EaseKind::OutQuad, 0.25f, 0.4375f},   {EaseKind::OutBack, 0.5f, 1.0876975f},
        {EaseKind::InBack, 0.5f, -0.0876975f}, {EaseKind::InCirc, 0.6f, 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Ease(c.kind, c.t), c.expected, 1e-6f)
            << "kind " << static_cast<int>(c.kind) << " at " << c.t;
    }
}

TEST(EasingTest, Shapes) {
    float outBackPeak = 0, inBackDip = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        outBackPeak = std::max(outBackPeak, Ease(EaseKind::OutBack, t));
        inBackDip = std::min(inBackDip, Ease(EaseKind::InBack, t));
        EXPECT_GT(Ease(EaseKind::OutQuad, t), t);
        EXPECT_LT(Ease(EaseKind::InCirc, t), t);
        // The back curves mirror each other.
        EXPECT_NEAR(Ease(EaseKind::InBack, t), 1 - Ease(EaseKind::OutBack, 1 - t), 1e-5f);
    }
    EXPECT_GT(outBackPeak, 1.05f);
    EXPECT_LT(inBackDip, -0.05f);
    // Out-back settles back onto 1 before the end.
    EXPECT_NEAR(Ease(EaseKind::OutBack, 0.99f), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace host
