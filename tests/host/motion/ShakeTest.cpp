/*
 * Checks shakes on two levels. The path tests look at the generated turning points alone: how many
 * there are, and how they reverse and fade. The fixture tests run shakes through the tween engine
 * on a real node and sample its offset frame by frame, checking the bounds, the exact return,
 * repeatability by seed, and that other moves of the node survive.
 */
#include "host/motion/Shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/Random.h"
#include "host/motion/Tween.h"
#include "tests/support/HostFixture.h"

namespace host {
namespace {

// The count is duration times turns per second, but no less than 2: 0.2 * 40 gives 8, while 0.05 *
// 10 is only 0.5 and is raised to 2.
TEST(ShakePathTest, LegCount) {
    EXPECT_EQ(ShakeLegCount(0.2f, 40), 8);
    EXPECT_EQ(ShakeLegCount(0.4f, 10), 4);
    EXPECT_EQ(ShakeLegCount(0.05f, 10), 2);  // at least there and back
    EXPECT_EQ(ShakeLegCount(1, 0), 2);
}

TEST(ShakePathTest, WithoutRandomnessEachTurnIsAFullReversal) {
    Random random(3);
    const auto plane = PlaneShakePath(random, 6, {8, 8}, 0, true);
    const auto line = LineShakePath(random, 6, 90, 0, true);
    for (const auto* path : {&plane, &line}) {
        ASSERT_EQ(path->size(), 6u);
        EXPECT_EQ(path->back(), Vec2(0, 0));
        // The last point is left out because it is zero and has no direction, so the reversal
        // check could not hold for it.
        for (std::size_t i = 1; i + 1 < path->size(); ++i) {
            const Vec2 a = (*path)[i - 1], b = (*path)[i];
            // A cross product near 0 puts both points on one line through the origin; the negative
            // dot product below puts them on opposite sides of it.
            EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-3f) << "leg " << i << " turned aside";
            EXPECT_LT(a.x * b.x + a.y * b.y, 0) << "leg " << i << " did not reverse";
            EXPECT_LT(b.Length(), a.Length()) << "leg " << i << " did not fade";
        }
    }
    // The first turn has full strength, but may go to either side.
    EXPECT_NEAR(std::abs(line[0].x), 90, 1e-4f);
}

struct ShakeCase {
    const char* name;
    bool rotation;
    float duration, strength, turnsPerSecond, randomness;
};

// The game's own shakes.
const ShakeCase kShakes[] = {
    {"position", false, 0.2f, 8, 40, 90},
    {"rotation", true, 0.4f, 90, 10, 90},
};

class ShakeTest : public testing_support::HostFixture {
  protected:
    TweenEngine& Tweens() { return Host().Tweens(); }

    TweenHandle Shake(Node& node, const ShakeCase& c) {
        return c.rotation ? Tweens().ShakeRotation(node, c.duration, c.strength, c.turnsPerSecond,
                                                   c.randomness)
                          : Tweens().ShakePosition(node, c.duration, c.strength, c.turnsPerSecond,
                                                   c.randomness);
    }
    // The node's offsets from its start, one per frame, until the shake ends.
    std::vector<Vec2> Samples(const ShakeCase& c) {
        Node* node = Scene().CreateRoot("N");
        // A start away from zero tells a return to the start apart from a reset to zero.
        node->SetAnchoredPosition({30, -12});
        node->SetRotation(15);
        auto shake = Shake(*node, c);
        std::vector<Vec2> out;
        // The cap keeps a shake that never ends from hanging the test; the check after the loop
        // then fails.
        for (int i = 0; i < 100 && shake.IsRunning(); ++i) {
            Step();
            out.push_back({node->AnchoredPosition() - Vec2(30, -12)});
            // Folds a rotation offset into x, so both kinds of shake share one sample type and a
            // rotation leaves y at 0.
            out.back().x += node->Rotation() - 15;  // only one of the two moves
        }
        EXPECT_FALSE(shake.IsRunning());
        EXPECT_EQ(node->AnchoredPosition(), Vec2(30, -12));
        EXPECT_EQ(node->Rotation(), 15);
        return out;
    }
};

TEST_F(ShakeTest, ReturnsExactlyToTheStartAndStaysWithinStrength) {
    for (const ShakeCase& c : kShakes) {
        SCOPED_TRACE(c.name);
        const auto samples = Samples(c);
        // A default step is 1/64 s, so 0.2 s takes 12.8 steps, rounded up to 13, and 0.4 s takes
        // 26.
        EXPECT_EQ(static_cast<int>(samples.size()), static_cast<int>(std::ceil(c.duration * 64)));
        float widest = 0;
        for (Vec2 s : samples) {
            EXPECT_LE(std::abs(s.x), c.strength + 1e-4f);
            EXPECT_LE(std::abs(s.y), c.strength + 1e-4f);
            if (c.rotation) {
                EXPECT_EQ(s.y, 0);
            }
            widest = std::max(widest, s.Length());
        }
        EXPECT_GT(widest, c.strength * 0.5f) << "hardly moved";
    }
}

TEST_F(ShakeTest, SameSeedSameShake) {
    for (const ShakeCase& c : kShakes) {
        SCOPED_TRACE(c.name);
        StartHost({}, 11);
        const auto first = Samples(c);
        // A new host restarts the random numbers from the seed; without it the second shake would
        // draw on from where the first stopped.
        StartHost({}, 11);
        EXPECT_EQ(Samples(c), first);
        StartHost({}, 12);
        EXPECT_NE(Samples(c), first);
    }
}

TEST_F(ShakeTest, MovesMadeDuringAShakeAreKept) {
    Node* node = Scene().CreateRoot("N");
    auto shake = Tweens().ShakePosition(*node, 0.2f, 8, 40, 90);
    // Five steps are about 0.08 s, well inside the 0.2 s shake; the twenty after the move run past
    // its end.
    Step(5);
    node->SetAnchoredPosition(node->AnchoredPosition() + Vec2(100, 0));
    Step(20);
    EXPECT_FALSE(shake.IsRunning());
    // The added 100 remains because the shake changes the position relative to where the node is
    // now, instead of writing start plus offset.
    EXPECT_NEAR(node->AnchoredPosition().x, 100, 1e-4f);
    EXPECT_NEAR(node->AnchoredPosition().y, 0, 1e-4f);
}

}  // namespace
}  // namespace host
