#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "apps/desktop/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;
constexpr Clock::duration kSecond = 1s;

// A pacer on a clock that moves only when told to; a sleep moves it by what was asked plus
// `overshoot`, as a real sleep wakes late.
struct FakeClock {
    Clock::time_point now{};
    Clock::duration overshoot{};
    std::vector<Clock::duration> sleeps;
    FramePacer pacer{[this] { return now; },
                     [this](Clock::duration d) {
                         sleeps.push_back(d);
                         now += d + overshoot;
                     }};

    // One loop turn: the frame's work, then a present that takes `present`.
    void Frame(Clock::duration work, Clock::duration present, int fps = 60) {
        now += work;
        pacer.PresentStarts();
        now += present;
        pacer.PresentEnded(fps);
    }
};

TEST(DesktopFramePacerTest, PresentsThatDoNotWaitArePacedToTheFrameRateWithoutDrift) {
    for (const auto overshoot : {Clock::duration{}, Clock::duration{1ms}}) {
        SCOPED_TRACE(overshoot.count());
        FakeClock c;
        c.overshoot = overshoot;
        c.Frame(2ms, 100us);  // the first frame starts the count
        const Clock::time_point start = c.now;
        for (int i = 0; i < 600; ++i) c.Frame(2ms, 100us);
        EXPECT_EQ(c.sleeps.size(), 600u);
        // 600 frames at 60 a second take ten seconds (give or take the last sleep's overshoot).
        EXPECT_GE(c.now - start, 10s - 1ms);
        EXPECT_LE(c.now - start, 10s + overshoot + 1ms);
    }
}

TEST(DesktopFramePacerTest, APresentThatWaitedForTheDisplayIsNotAddedTo) {
    FakeClock c;
    for (int i = 0; i < 10; ++i) c.Frame(3ms, 13ms);  // vsync at 60 Hz
    for (int i = 0; i < 10; ++i) c.Frame(1ms, 6ms);   // a faster display: more than 1/4 frame
    EXPECT_TRUE(c.sleeps.empty());
}

TEST(DesktopFramePacerTest, ALateFrameIsNotMadeUpForByHurryingTheNextOnes) {
    FakeClock c;
    c.Frame(2ms, 0ms);
    c.Frame(40ms, 0ms);  // late: no sleep, and the count starts again at its end
    EXPECT_TRUE(c.sleeps.empty());
    const Clock::time_point lateEnd = c.now;
    c.Frame(2ms, 0ms);
    ASSERT_EQ(c.sleeps.size(), 1u);
    EXPECT_EQ(c.now - lateEnd, kSecond / 60);
}

TEST(DesktopFramePacerTest, TheRateIsTheGamesOrSixtyWhenItSetsNone) {
    const struct {
        int fps;
        Clock::duration period;
    } cases[] = {{30, kSecond / 30}, {120, kSecond / 120}, {0, kSecond / 60}, {-1, kSecond / 60}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fps);
        FakeClock c;
        c.Frame(1ms, 0ms, k.fps);
        const Clock::time_point start = c.now;
        c.Frame(1ms, 0ms, k.fps);
        EXPECT_EQ(c.now - start, k.period);
    }
}

}  // namespace
