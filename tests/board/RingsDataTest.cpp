/*
 * Checks the ring stack's rules for writing and comparing: a bad index is refused with a message,
 * a list of another length is copied as far as it fits, and 0 marks an empty slot.
 */
#include <gtest/gtest.h>

#include "board/RingsData.h"
#include "tests/support/HostFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class RingsDataTest : public testing_support::HostFixture {};

TEST_F(RingsDataTest, InsertOutsideTheStackLogsTheIndexAndChangesNothing) {
    RingsData rings;
    rings.InsertData(1, 4);
    // With three slots, 3 is the first index past the end and -1 the first below the start.
    rings.InsertData(3, 7);
    rings.InsertData(-1, 7);
    EXPECT_EQ(rings.Data(), (Bytes{0, 4, 0}));
    EXPECT_EQ(Messages(2), (std::vector<std::string>{"InsertData index error index =  3",
                                                     "InsertData index error index =  -1"}));
}

TEST_F(RingsDataTest, SetRingsDataCopiesWhatFitsAndKeepsTheRest) {
    RingsData rings;
    rings.SetRingsData({5, 6, 7});
    rings.SetRingsData({1, 2});
    EXPECT_EQ(rings.Data(), (Bytes{1, 2, 7}));
    rings.SetRingsData({8, 8, 8, 9});
    EXPECT_EQ(rings.Data(), (Bytes{8, 8, 8}));
}

TEST_F(RingsDataTest, NullAndEquality) {
    // The argument sets the number of slots, so two has one slot fewer than a default stack.
    RingsData a, b, two(2);
    EXPECT_TRUE(a.IsNull());
    a.InsertData(1, 4);
    EXPECT_FALSE(a.IsNull());
    EXPECT_FALSE(a.IsEqual(b));
    b.InsertData(1, 4);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(two.IsEqual(RingsData()));  // lengths differ, both empty
    a.Clear();
    EXPECT_TRUE(a.IsNull());
}

}  // namespace
