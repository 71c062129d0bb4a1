// Callback: which callbacks are equal, what a call reaches, and that a lambda's copy is freed once.
#include "host/core/Callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

// Each method puts its own word before the argument, so one log shows which method ran and with
// what. The log is borrowed and must outlive the target. Peek is const so that binding a const
// method is tried too.
struct Target {
    std::vector<std::string>* log;
    void Hit(std::string s) { log->push_back("hit " + s); }
    void Miss(std::string s) { log->push_back("miss " + s); }
    void Peek(std::string s) const { log->push_back("peek " + s); }
};

TEST(CallbackTest, EqualByObjectAndMethodOrByBeingCopies) {
    std::vector<std::string> log;
    Target a{&log}, b{&log};
    using C = Callback<std::string>;
    const C lambda = [&log](std::string s) { log.push_back(s); };
    const C lambdaCopy = lambda;
    const C sameLooking = [&log](std::string s) { log.push_back(s); };
    // This callback is read again after the move on purpose: the table and the checks below the
    // loop rely on a moved-from Callback being empty, equal to C() and false as a bool.
    C moved = C::Bind(&a, &Target::Hit);
    const C movedInto = std::move(moved);
    const struct {
        C x, y;
        bool equal;
    } cases[] = {
        {C::Bind(&a, &Target::Hit), C::Bind(&a, &Target::Hit), true},  // made apart
        {C::Bind(&a, &Target::Hit), C::Bind(&b, &Target::Hit), false},
        {C::Bind(&a, &Target::Hit), C::Bind(&a, &Target::Miss), false},
        {C::Bind(&a, &Target::Peek), C::Bind(&a, &Target::Peek), true},
        {C::Bind(&a, &Target::Peek), C::Bind(&a, &Target::Hit), false},
        {lambda, lambdaCopy, true},
        {lambda, sameLooking, false},
        {C(), C(nullptr), true},
        {C(), C::Bind(&a, &Target::Hit), false},
        {C(), lambda, false},
        {moved, C(), true},  // a callback moved from is empty
        {movedInto, C::Bind(&a, &Target::Hit), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Both orders are compared, so an equality that looks at only one side's kind would fail
        // in one of them.
        EXPECT_EQ(cases[i].x == cases[i].y, cases[i].equal) << "case " << i;
        EXPECT_EQ(cases[i].y == cases[i].x, cases[i].equal) << "case " << i;
    }
    EXPECT_FALSE(moved);
    EXPECT_TRUE(movedInto);

    movedInto("1");
    C::Bind(&b, &Target::Miss)("2");
    C::Bind(&a, &Target::Peek)("3");
    lambdaCopy("4");
    C()("5");  // an empty callback does nothing
    // Both targets write to this one log, so it also pins the order of the calls. The missing "5"
    // shows that the empty callback ran nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"hit 1", "miss 2", "peek 3", "4"}));
}

TEST(CallbackTest, CopiesShareOneLambdaFreedWithTheLastOfThem) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        // The count lives inside the lambda and is written out through held. If each copy had a
        // lambda of its own, each would count to 1 and the value after three calls would be 1, not
        // 3.
        Callback<> first = [held, calls = 0]() mutable { *held = ++calls; };
        // From here the lambda's capture is the only owner of the int, so watch expires exactly
        // when the lambda is destroyed.
        held.reset();
        Callback<> second = first;
        Callback<> third;
        third = second;
        first();
        second();
        third();
        EXPECT_EQ(*watch.lock(), 3);  // one lambda, its count shared by the copies
        // Two of the three holders let go, one by nullptr and one by an empty callback; third
        // alone must keep the lambda and its count alive.
        first = nullptr;
        second = Callback<>();
        EXPECT_FALSE(watch.expired());
        third();
        EXPECT_EQ(*watch.lock(), 4);
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace host
