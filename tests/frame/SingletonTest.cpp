#include <gtest/gtest.h>

#include "frame/Main.h"
#include "frame/MonoSingleton.h"
#include "frame/Singleton.h"
#include "tests/support/HostFixture.h"

// Outside the anonymous namespace so that its full class name is plain.
class Counted : public MonoSingleton<Counted> {
  public:
    void Init() override { ++inits; }
    int inits = 0;
};

namespace {

struct Plain : Singleton<Plain> {
    int value = 0;
};

class SingletonTest : public testing_support::HostFixture {};

TEST_F(SingletonTest, ComponentSingletonNeedsMainAndLivesUnderIt) {
    EXPECT_EQ(Counted::Instance(), nullptr);  // no "Main" yet

    Scene().CreateRoot("Main");
    Counted* made = Counted::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode().Path(), "/Main/Counted");
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(Counted::Instance(), made);
    EXPECT_EQ(made->inits, 1);
}

TEST_F(SingletonTest, ComponentMadeByHandRegistersItselfOnce) {
    host::Node* a = Scene().CreateRoot("A");
    Counted& first = a->AddComponent<Counted>();
    Counted& second = a->AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), &first);
    EXPECT_EQ(second.inits, 0);

    // Destroying the instance drops the registration; the next lookup finds the other one.
    first.Destroy();
    Step();
    EXPECT_EQ(Counted::Instance(), &second);
    EXPECT_EQ(second.inits, 1);
}

TEST_F(SingletonTest, QuitDropsTheRegistration) {
    Scene().CreateRoot("Main");
    Counted* made = Counted::Instance();
    host::FrameInput in;
    in.appEvents = {host::AppEvent::Quit};
    StepInput(in);
    EXPECT_EQ(Host().GetSingletons().Registered(typeid(Counted)), nullptr);
    EXPECT_EQ(Counted::Instance(), made);  // still in the scene, found again
}

TEST_F(SingletonTest, EveryHostHasItsOwnManagers) {
    Plain::Instance().value = 5;
    EXPECT_EQ(Plain::Instance().value, 5);
    StartHost();
    EXPECT_EQ(Plain::Instance().value, 0);
}

}  // namespace
