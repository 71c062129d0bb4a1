// Function: what a call gives back (or drops), and that copies share one lambda, freed once.
#include "host/core/Function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace host {
namespace {

TEST(FunctionTest, CallsGiveTheLambdasResultAndAnEmptyOneADefault) {
    const Function<std::string(const std::string&, int)> repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    EXPECT_EQ(repeat("ab", 3), "ababab");
    Function<std::string(const std::string&, int)> moved = repeat;
    const auto movedInto = std::move(moved);
    EXPECT_FALSE(moved);
    // Calling the emptied function is allowed: with no lambda to run, it returns a default-built
    // string.
    EXPECT_EQ(moved("ab", 2), "");
    EXPECT_EQ(movedInto("x", 2), "xx");

    // A unique_ptr cannot be copied, so this compiles only if the result is moved all the way out
    // to the caller. The empty function of this type gives a null pointer.
    const Function<std::unique_ptr<int>()> make = [] { return std::make_unique<int>(7); };
    EXPECT_EQ(*make(), 7);
    EXPECT_EQ(Function<std::unique_ptr<int>()>()(), nullptr);
    EXPECT_EQ(Function<float()>(nullptr)(), 0.0f);

    int calls = 0;
    // The lambda returns an int while the signature says void, so Function must accept the
    // mismatch. The two calls add 2 and 3, and the empty function called with 4 leaves the sum at
    // 5.
    const Function<void(int)> add = [&calls](int n) { return calls += n; };  // result dropped
    add(2);
    add(3);
    Function<void(int)>()(4);
    EXPECT_EQ(calls, 5);
}

TEST(FunctionTest, CopiesShareOneLambdaFreedWithTheLastOfThem) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        Function<int()> first = [held, calls = 0]() mutable { return *held = ++calls; };
        // The captured pointer is now the only owner, which ties watch to the life of the lambda.
        held.reset();
        Function<int()> second = first;
        Function<int()> third;
        third = second;
        // The operands of + may be evaluated in any order, but the shared count gives 1, 2 and 3
        // in some order, so the sum is 6 either way. Separate lambdas would give 1 + 1 + 1.
        EXPECT_EQ(first() + second() + third(), 1 + 2 + 3);  // one lambda, one count
        first = nullptr;
        second = Function<int()>();
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(third(), 4);
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace host
