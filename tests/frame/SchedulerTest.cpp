#include <gtest/gtest.h>

#include "frame/Main.h"
#include "frame/Scheduler.h"
#include "tests/support/HostFixture.h"

namespace {

struct Counter {
    int fired = 0;
    int other = 0;
    void Fire() { ++fired; }
    void Other() { ++other; }
};

// The scheduler reads the host clock; each test steps frames to move it, then ticks by hand so
// that only the test's own calls run.
class SchedulerTest : public testing_support::HostFixture {
  protected:
    Scheduler& S() { return Scheduler::Instance(); }
    void AdvanceTo(float clock) {
        const float dt = clock - Host().GetClock().Time();
        if (dt > 0) Step(1, dt);
    }
    Counter c;
    OnScheduler Fire() { return OnScheduler::Bind(&c, &Counter::Fire); }
};

TEST_F(SchedulerTest, EqualTimerIsNotAddedTwiceAndRemovalFindsAFreshCopy) {
    S().AddTimer(1, false, Fire());
    S().AddTimer(1, false, Fire());
    EXPECT_EQ(S().TimerCount(), 1u);
    S().AddTimer(2, false, Fire());  // another interval is another timer
    S().AddTimer(1, true, Fire());   // and so is another loop flag
    EXPECT_EQ(S().TimerCount(), 3u);

    S().RemoveTimer(OnScheduler::Bind(&c, &Counter::Fire));  // only the first of the equal ones
    EXPECT_EQ(S().TimerCount(), 2u);
    S().RemoveTimer(OnScheduler::Bind(&c, &Counter::Other));  // not registered: nothing
    S().RemoveTimer(OnScheduler{});
    EXPECT_EQ(S().TimerCount(), 2u);
    EXPECT_TRUE(S().IsAddTimer(2, false, Fire()));
    EXPECT_FALSE(S().IsAddTimer(1, false, Fire()));
}

TEST_F(SchedulerTest, OneShotTimerFiresOnTheFirstTickAtItsDueTime) {
    AdvanceTo(10);
    S().AddTimer(25, false, Fire());
    AdvanceTo(34.75f);
    S().Update();
    EXPECT_EQ(c.fired, 0);
    AdvanceTo(35);
    S().Update();
    EXPECT_EQ(c.fired, 1);
    EXPECT_EQ(S().TimerCount(), 0u);
}

TEST_F(SchedulerTest, LateLoopingTimerFiresOncePerTickUntilCaughtUp) {
    S().AddTimer(1, true, Fire());  // clock 0: due at 1, 2, 3, 4...
    AdvanceTo(3.5f);
    for (int tick = 0; tick < 4; ++tick) S().Update();
    EXPECT_EQ(c.fired, 3);  // due times 1, 2 and 3; 4 is still ahead
    AdvanceTo(4);
    S().Update();
    EXPECT_EQ(c.fired, 4);
}

TEST_F(SchedulerTest, FrameEntriesCountTicks) {
    Counter every2;
    S().AddFrame(0, false, Fire());
    S().AddFrame(2, true, OnScheduler::Bind(&every2, &Counter::Fire));
    std::vector<int> seen;
    for (int tick = 1; tick <= 6; ++tick) {
        S().Update();
        seen.push_back(every2.fired);
    }
    EXPECT_EQ(c.fired, 1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(S().FrameEntryCount(), 1u);
}

TEST_F(SchedulerTest, EntriesAddedDuringTheWalkAreSeenInTheSameWalk) {
    struct Chain {
        Counter* target;
        void AddZero() {
            Scheduler::Instance().AddTimer(0, false, OnScheduler::Bind(target, &Counter::Fire));
        }
    } chain{&c};
    S().AddTimer(0, false, OnScheduler::Bind(&chain, &Chain::AddZero));
    S().Update();
    EXPECT_EQ(c.fired, 1);
    EXPECT_EQ(S().TimerCount(), 0u);
}

TEST_F(SchedulerTest, UpdatorRemovingItselfLetsTheNextOneWaitATick) {
    struct SelfRemover {
        int calls = 0;
        void Tick() {
            ++calls;
            Scheduler::Instance().RemoveUpdator(OnScheduler::Bind(this, &SelfRemover::Tick));
        }
    } remover;
    S().AddUpdator(OnScheduler::Bind(&remover, &SelfRemover::Tick));
    S().AddUpdator(Fire());
    S().AddUpdator(Fire());  // duplicates allowed
    S().Update();
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(c.fired, 1);  // the first Fire slid into the removed slot and waits
    S().Update();
    EXPECT_EQ(c.fired, 3);
    EXPECT_EQ(S().UpdatorCount(), 2u);
}

TEST_F(SchedulerTest, MainTicksTheSchedulerOncePerFrame) {
    // Without the game scene nothing ticks; with it, every frame does.
    Step(3);
    EXPECT_EQ(S().CurrentFrame(), 0u);
    BuildGameScene(Host());
    Step(1);  // start-up
    const uint64_t first = S().CurrentFrame();
    EXPECT_GE(first, 1u);
    Step(5);
    EXPECT_EQ(S().CurrentFrame(), first + 5);
}

TEST(CallbackTest, BoundCallbacksCompareByObjectAndMethod) {
    Counter a, b;
    using CB = host::Callback<>;
    EXPECT_EQ(CB::Bind(&a, &Counter::Fire), CB::Bind(&a, &Counter::Fire));
    EXPECT_FALSE(CB::Bind(&a, &Counter::Fire) == CB::Bind(&b, &Counter::Fire));
    EXPECT_FALSE(CB::Bind(&a, &Counter::Fire) == CB::Bind(&a, &Counter::Other));
    CB lambda = [&a] { a.Fire(); };
    CB copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == CB([&a] { a.Fire(); }));
    EXPECT_EQ(CB{}, CB{nullptr});
    EXPECT_FALSE(CB{} == lambda);
    copy();
    CB{}();  // an empty callback does nothing
    EXPECT_EQ(a.fired, 1);
}

}  // namespace
