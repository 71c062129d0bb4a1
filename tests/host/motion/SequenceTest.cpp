#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HostFixture.h"

namespace {

using host::NextFrame;
using host::Sequence;
using host::WaitFor;
using host::WaitSeconds;
using host::WaitUntil;
using host::WaitWhile;
using Strings = std::vector<std::string>;

// Each step notes the frame it ran in.
Sequence Steps(host::Host& h, Strings& log) {
    log.push_back("a@" + std::to_string(h.GetClock().FrameCount()));
    co_await NextFrame{};
    log.push_back("b@" + std::to_string(h.GetClock().FrameCount()));
    co_await WaitSeconds{0.5f};
    log.push_back("c@" + std::to_string(h.GetClock().FrameCount()));
}

Sequence Waiter(bool& flag, Strings& log) {
    // The lambda and the coroutine hold the flag by reference, so the caller's variable must
    // outlive the sequence.
    co_await WaitUntil{[&] { return flag; }};
    log.push_back("until");
    co_await WaitWhile{[&] { return flag; }};
    log.push_back("while");
}

// A wait per round of a loop, each predicate with its own capture, as the game's loading waits
// are written (the sanitized build sees a predicate freed while the awaiter copies it).
Sequence Counter(const int& count, Strings& log) {
    for (int i = 1; i <= 3; ++i) {
        co_await WaitUntil{[&count, i] { return count >= i; }};
        log.push_back("reached " + std::to_string(i));
    }
}

Sequence Inner(Strings& log) {
    co_await WaitSeconds{0.25f};
    log.push_back("inner");
}

Sequence Outer(host::Sequencer& s, host::Node& owner, Strings& log) {
    const host::SequenceHandle inner = s.Start(owner, Inner(log));
    co_await WaitFor{inner};
    log.push_back("outer");
    co_await WaitFor{inner};  // already over: no wait at all
    log.push_back("outer again");
}

// Throws only after a wait, so the exception arises during a step and not inside Start.
Sequence Throws(Strings& log) {
    log.push_back("before");
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class SequenceTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        owner = Scene().CreateRoot("Owner");
    }
    host::Sequencer& S() { return Host().Sequences(); }
    host::Node* owner = nullptr;
    Strings log;
};

TEST_F(SequenceTest, StartRunsToTheFirstWaitAndLaterStepsRunInLaterFrames) {
    // Two frames pass first, so the log shows the host's frame number and not one counted from the
    // sequence's start.
    Step(2, 0.25f);
    const auto handle = S().Start(*owner, Steps(Host(), log));
    EXPECT_EQ(log, (Strings{"a@2"}));
    Step(1, 0.25f);  // frame 3 (0.75 s): the next-frame wait is over; the half second begins
    Step(1, 0.25f);  // frame 4 (1.0 s): 0.25 s of 0.5
    EXPECT_TRUE(S().IsRunning(handle));
    Step(1, 0.25f);  // frame 5 (1.25 s): exactly 0.5 s
    EXPECT_EQ(log, (Strings{"a@2", "b@3", "c@5"}));
    EXPECT_FALSE(S().IsRunning(handle));
    EXPECT_EQ(S().RunningCount(), 0u);
}

TEST_F(SequenceTest, ZeroSecondWaitLastsUntilTheNextFrame) {
    // The log comes in as a parameter because a coroutine lambda's captures live in the lambda
    // object, not in the coroutine frame, and could be gone by the time it resumes.
    auto zero = [](Strings& l) -> Sequence {
        co_await WaitSeconds{0};
        l.push_back("done");
    };
    S().Start(*owner, zero(log));
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (Strings{"done"}));
}

TEST_F(SequenceTest, PredicateWaitsAreAskedFromTheNextFrameOn) {
    bool flag = true;
    S().Start(*owner, Waiter(flag, log));
    EXPECT_TRUE(log.empty());  // true already, but first asked next frame
    Step();
    EXPECT_EQ(log, (Strings{"until"}));
    // The flag is still true, so the second wait must hold through all three frames.
    Step(3);
    EXPECT_EQ(log, (Strings{"until"}));
    flag = false;
    Step();
    EXPECT_EQ(log, (Strings{"until", "while"}));
}

TEST_F(SequenceTest, EachRoundOfALoopWaitsOnItsOwnPredicate) {
    int count = 0;
    S().Start(*owner, Counter(count, log));
    Step();
    EXPECT_TRUE(log.empty());
    count = 1;
    Step();
    EXPECT_EQ(log, (Strings{"reached 1"}));
    count = 3;
    Step();  // the second round's wait began in the frame before: it is asked now
    EXPECT_EQ(log, (Strings{"reached 1", "reached 2"}));
    Step();
    EXPECT_EQ(log, (Strings{"reached 1", "reached 2", "reached 3"}));
}

TEST_F(SequenceTest, WaitingForAnotherSequence) {
    S().Start(*owner, Outer(S(), *owner, log));
    Step(1, 0.25f);
    // The inner sequence ends in this frame, but the outer one goes on only in the next. There it
    // logs twice, as waiting for a finished sequence does not suspend.
    EXPECT_EQ(log, (Strings{"inner"}));
    Step(1, 0.25f);
    EXPECT_EQ(log, (Strings{"inner", "outer", "outer again"}));
}

TEST_F(SequenceTest, SequencesStopWithTheirOwner) {
    host::Node* child = owner->CreateChild("Child");
    const auto a = S().Start(*child, Steps(Host(), log));
    owner->SetActive(false);  // deactivating an ancestor stops it at once
    EXPECT_FALSE(S().IsRunning(a));

    owner->SetActive(true);
    const auto b = S().Start(*child, Steps(Host(), log));
    child->Destroy();
    // Ten steps make 2.5 s, ample for the remaining entries of either sequence, so their absence
    // proves that both were stopped.
    Step(10, 0.25f);
    EXPECT_FALSE(S().IsRunning(b));
    EXPECT_EQ(log, (Strings{"a@0", "a@0"}));

    owner->SetActive(false);
    EXPECT_FALSE(S().Start(*owner, Steps(Host(), log)));  // an inactive owner runs nothing
    EXPECT_EQ(Messages(1).size(), 1u);
}

TEST_F(SequenceTest, StopFromInsideAndErrorsEndOnlyThatSequence) {
    host::SequenceHandle self;
    auto stopper = [](host::Sequencer& s, host::SequenceHandle& me, Strings& l) -> Sequence {
        // This wait is needed: the handle is assigned only when Start returns, and the coroutine
        // reads it through a reference after resuming.
        co_await NextFrame{};
        s.Stop(me);  // its own frame is freed after it suspends, not under it
        l.push_back("stopped itself");
        co_await NextFrame{};
        l.push_back("never");
    };
    self = S().Start(*owner, stopper(S(), self, log));
    S().Start(*owner, Throws(log));
    const auto survivor = S().Start(*owner, Steps(Host(), log));
    Step(2);
    // The first two entries come from the Start calls, the others from frame 1 in starting order.
    // The second frame adds nothing: the stopped and failed sequences are over, and the survivor
    // is still in its half-second wait.
    EXPECT_EQ(log, (Strings{"before", "a@0", "stopped itself", "b@1"}));
    EXPECT_FALSE(S().IsRunning(self));
    EXPECT_TRUE(S().IsRunning(survivor));
    EXPECT_EQ(Messages(2), (Strings{"Sequence stopped by an error: boom"}));
}

}  // namespace
