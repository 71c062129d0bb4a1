#include "host/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace host {
namespace {

std::vector<uint32_t> Draws(Random& random, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextU32());
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    const auto first = Draws(a, 100);
    EXPECT_EQ(first, Draws(b, 100));
    EXPECT_NE(first, Draws(other, 100));

    a.Seed(12345);
    EXPECT_EQ(Draws(a, 100), first);
}

// Seeded puzzles and replays depend on this exact sequence on every platform. The values come
// from an independent run of xoshiro128** on the splitmix64 outputs for seed 0 (0xE220A8397B1DCDAF,
// 0x6E789E6AA1B965F4), so a change here must be deliberate.
TEST(RandomTest, SequenceIsPinned) {
    Random zero(0);
    EXPECT_EQ(Draws(zero, 4),
              (std::vector<uint32_t>{0xDEC9045Du, 0x9A089D75u, 0xAB77D362u, 0xC3E16405u}));
}

TEST(RandomTest, IntRangeCoversHalfOpenInterval) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 5}, {-3, 2}, {10, 11}, {-7, -4}};
    Random random(99);
    for (const Case& c : cases) {
        std::vector<int> counts(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<size_t>(v - c.min)];
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_GT(counts[i], 0) << "never drew " << c.min + static_cast<int>(i);
        }
    }
}

TEST(RandomTest, IntRangeHandlesTheWidestSpan) {
    Random random(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, IntRangeIsUnbiased) {
    // A span of 3 * 2^30: folding 32-bit draws with a plain modulo would give the lowest third
    // half of all results instead of a third.
    const int min = INT_MIN;
    const int max = static_cast<int>(static_cast<int64_t>(INT_MIN) + 3 * (int64_t{1} << 30));
    const int64_t lowThirdEnd = static_cast<int64_t>(INT_MIN) + (int64_t{1} << 30);
    Random random(17);
    const int draws = 30000;
    int low = 0;
    for (int i = 0; i < draws; ++i) {
        if (random.Range(min, max) < lowThirdEnd) ++low;
    }
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatRangeStaysInsideClosedInterval) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {100.0f, 100.5f}, {-FLT_MAX, FLT_MAX}};
    Random random(5);
    for (const Case& c : cases) {
        float lowest = c.max;
        float highest = c.min;
        for (int i = 0; i < 5000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_TRUE(v >= c.min && v <= c.max) << v;
            lowest = std::fmin(lowest, v);
            highest = std::fmax(highest, v);
        }
        // The draws should spread across the interval, not cluster.
        const double span = static_cast<double>(c.max) - c.min;
        EXPECT_LT(lowest - static_cast<double>(c.min), span * 0.01);
        EXPECT_LT(static_cast<double>(c.max) - highest, span * 0.01);
    }
}

TEST(RandomTest, FloatRangeCanReturnBothBounds) {
    // Two adjacent floats: every draw lands on one bound or the other.
    const float min = 1.0f;
    const float max = std::nextafter(1.0f, 2.0f);
    Random random(11);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        const float v = random.Range(min, max);
        ASSERT_TRUE(v == min || v == max) << v;
        sawMin |= v == min;
        sawMax |= v == max;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomTest, EmptyRangesReturnMinWithoutADraw) {
    Random random(42);
    Random twin(42);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.Range(3.0f, -3.0f), 3.0f);
    EXPECT_EQ(Draws(random, 10), Draws(twin, 10));
}

}  // namespace
}  // namespace host
