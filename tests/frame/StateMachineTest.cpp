/*
 * Checks the state machine through a call log: the fake states append their name and callback to
 * one shared list, so the order of calls across several states can be compared as a whole. The
 * list outlives a single test, so it is emptied before each one, and again after the arranging
 * steps when only the later calls matter. States are registered by type under their class name or
 * under a name given by hand, and the pointers from FindState serve to compare identity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/StateMachine.h"
#include "tests/support/HostFixture.h"

namespace {

std::vector<std::string> g_calls;

class Alpha : public State {
  public:
    void Create() override { g_calls.push_back("Alpha.Create"); }
    void Enter() override { g_calls.push_back("Alpha.Enter"); }
    void Update() override { g_calls.push_back("Alpha.Update"); }
    void Exit() override { g_calls.push_back("Alpha.Exit"); }
};

// Create is not overridden, so registering a Beta leaves nothing in the log.
class Beta : public State {
  public:
    void Enter() override { g_calls.push_back("Beta.Enter"); }
    void Update() override { g_calls.push_back("Beta.Update"); }
    void Exit() override { g_calls.push_back("Beta.Exit"); }
};

// Changes on to Beta from inside its own Enter, as the start-up state does.
class Hop : public State {
  public:
    // With a null machine, Enter only logs and the state stays current.
    explicit Hop(StateMachine* machine = nullptr) : machine_(machine) {}
    void Enter() override {
        g_calls.push_back("Hop.Enter");
        if (machine_) machine_->ChangeState("Beta");
    }
    void Exit() override { g_calls.push_back("Hop.Exit"); }
    StateMachine* machine_;
};

class StateMachineTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        g_calls.clear();
    }
    StateMachine machine;
};

TEST_F(StateMachineTest, UnknownStateIsRefusedWithTheLogLineAndNothingChanges) {
    machine.AddState<Alpha>();
    ASSERT_TRUE(machine.ChangeState("Alpha"));
    g_calls.clear();

    EXPECT_FALSE(machine.ChangeState("Nowhere"));
    EXPECT_FALSE(machine.RevertToPreviousState());  // no previous state yet
    EXPECT_EQ(Messages(2), (std::vector<std::string>{"状态不存在", "状态不存在"}));
    EXPECT_EQ(machine.CurrentState(), machine.FindState("Alpha"));
    EXPECT_EQ(machine.PreviousState(), nullptr);
    // The name is looked up before the current state is left: a refused change must not have
    // called Alpha's Exit.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateExitsAndEntersIt) {
    machine.AddState<Alpha>();
    machine.ChangeState("Alpha");
    g_calls.clear();

    EXPECT_TRUE(machine.ChangeState("Alpha"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha.Exit", "Alpha.Enter"}));
    // Re-entering goes the full way of a change, so the same state ends up both current and
    // previous.
    EXPECT_EQ(machine.PreviousState(), machine.CurrentState());
}

TEST_F(StateMachineTest, RegistrationKeepsTheFirstStateUnderAName) {
    State* first = machine.AddState<Alpha>();
    EXPECT_EQ(machine.AddState<Alpha>(), first);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha.Create"}));  // created once

    auto other = std::make_shared<Beta>();
    // The answer is the object passed in even though the name was taken, so a returned pointer
    // does not prove that the state was registered. FindState does.
    EXPECT_EQ(machine.AddState("Alpha", other), other);  // answered, not stored
    EXPECT_EQ(machine.FindState("Alpha"), first);

    machine.RemoveState<Alpha>();
    EXPECT_EQ(machine.FindState("Alpha"), nullptr);
}

TEST_F(StateMachineTest, GlobalStateUpdatesBeforeTheCurrentOne) {
    machine.AddState<Alpha>();
    machine.AddState<Beta>();
    machine.ChangeState("Beta");
    machine.SetGlobalStateState("Nowhere");  // nothing, not even a log line
    EXPECT_EQ(machine.GlobalState(), nullptr);
    EXPECT_TRUE(Messages().empty());

    machine.SetGlobalStateState("Alpha");
    // Drops the Create and Enter calls logged while arranging.
    g_calls.clear();
    machine.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Alpha.Update", "Beta.Update"}));
}

TEST_F(StateMachineTest, ChangeMadeInsideEnterStands) {
    machine.AddState("Hop", std::make_shared<Hop>(&machine));
    machine.AddState<Beta>();
    EXPECT_TRUE(machine.ChangeState("Hop"));
    // The inner change runs while the outer ChangeState is still inside Hop's Enter. Hop must
    // therefore be current before its Enter is called, or it would be neither exited nor recorded
    // as previous, and the outer call must not set the current state afterwards, or Beta would be
    // overwritten.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Hop.Enter", "Hop.Exit", "Beta.Enter"}));
    EXPECT_EQ(machine.CurrentState(), machine.FindState("Beta"));
    EXPECT_EQ(machine.PreviousState(), machine.FindState("Hop"));
}

TEST_F(StateMachineTest, RemovedStateIsNamedByNoPointerAndNeverUpdated) {
    machine.AddState<Alpha>();
    machine.AddState<Beta>();
    machine.ChangeState("Alpha");
    machine.ChangeState("Beta");
    machine.ChangeState("Alpha");  // Alpha current, Beta previous
    // Beta is now held twice, as previous and as global state, so removing it has to clear both
    // pointers.
    machine.SetGlobalStateState("Beta");

    machine.RemoveState<Alpha>();
    machine.RemoveState<Beta>();
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.PreviousState(), nullptr);
    EXPECT_EQ(machine.GlobalState(), nullptr);
    g_calls.clear();
    machine.Update();  // would read freed states
    // With the previous state cleared there is nothing to go back to, so this fails as it does on
    // a new machine.
    EXPECT_FALSE(machine.RevertToPreviousState());
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
