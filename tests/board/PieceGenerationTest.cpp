/*
 * Draws pieces from boards with chosen free slots and checks which ring slots get filled, then
 * tests the random helpers for slots and cells directly. Since the draws are random, most tests
 * repeat them and check a rule that must hold each time, or collect results until the possible
 * ones have been seen. RandomRingsData takes the score as its second argument and the number of
 * ring sizes as its last.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/support/BoardFixture.h"

namespace {

class PieceGenerationTest : public testing_support::BoardFixture {
  protected:
    // Gives the indices of the filled slots, from 0 for the small ring to 2 for the big one, so a
    // piece's shape can be compared without its colours.
    static std::vector<int> Slots(const RingsData& piece) {
        std::vector<int> slots;
        for (int i = 0; i < 3; ++i) {
            if (piece.Data()[i] != 0) slots.push_back(i);
        }
        return slots;
    }
};

TEST_F(PieceGenerationTest, AnEmpty3x3BoardAlwaysGivesATwoRingFirstPiece) {
    MakeBoard(3);
    for (int round = 0; round < 200; ++round) {
        const auto pieces = CommonFunction::RandomRingsData(maps, 0, 3, 3);
        ASSERT_EQ(pieces.size(), 3u);
        // Only the first piece is sure to have two rings; the others are held just to the colour
        // limit.
        EXPECT_EQ(Slots(pieces[0]).size(), 2u);
        for (const RingsData& p : pieces) {
            for (uint8_t c : p.Data()) EXPECT_LE(c, 4);  // four colours at score 0
        }
    }
}

TEST_F(PieceGenerationTest, TwoSizeModeNeverDrawsABigRing) {
    MakeBoard(5, {"100 000 000 000 000", "000 010 000 000 000", "000 000 000 000 000",
                  "000 000 000 000 000", "000 000 000 000 000"});
    // Counts the two-ring pieces, because the check on their slots would prove nothing if none
    // were drawn.
    int pairs = 0;
    for (int round = 0; round < 300; ++round) {
        for (const RingsData& p : CommonFunction::RandomRingsData(maps, 200, 3, 2)) {
            const auto slots = Slots(p);
            EXPECT_EQ(p.Data()[2], 0);
            if (slots.size() == 2) {
                EXPECT_EQ(slots, (std::vector<int>{0, 1}));
                ++pairs;
            }
        }
    }
    EXPECT_GT(pairs, 0);
}

TEST_F(PieceGenerationTest, AFullBoardWithOnlySmallSlotsFreeGivesSingleSmallRings) {
    MakeBoard(3, {"011 011 011", "011 011 011", "011 011 011"});
    for (int round = 0; round < 100; ++round) {
        for (const RingsData& p : CommonFunction::RandomRingsData(maps, 50, 3, 3)) {
            EXPECT_EQ(Slots(p), std::vector<int>{0});
        }
    }
}

TEST_F(PieceGenerationTest, OnlyBigSlotsFreeGiveBigRingsUntilTheyRunOut) {
    // Two free big slots: the first two one-ring pieces are big, the third falls back to small.
    MakeBoard(3, {"110 110 111", "111 111 111", "111 111 111"});
    // The weight of the big slot runs 2, 1, 0 as the pieces are drawn, so each big ring has to use
    // up one free slot of the count.
    const auto pieces = CommonFunction::RandomRingsData(maps, 0, 3, 3);
    EXPECT_EQ(Slots(pieces[0]), std::vector<int>{2});
    EXPECT_EQ(Slots(pieces[1]), std::vector<int>{2});
    EXPECT_EQ(Slots(pieces[2]), std::vector<int>{0});
}

TEST_F(PieceGenerationTest, OneRingPiecesWhenOnlyOneSizeIsAskedFor) {
    MakeBoard(3);  // all empty: two-ring pieces would be certain with three sizes
    for (const RingsData& p : CommonFunction::RandomRingsData(maps, 0, 3, 1)) {
        EXPECT_EQ(Slots(p), std::vector<int>{0});
    }
}

TEST_F(PieceGenerationTest, WeightedSlotDrawAndItsEmptyCase) {
    // The generator is copied by value, so comparing the next number of both copies shows whether
    // its state moved, without disturbing the host's own generator.
    const host::Random before = Host().GetRandom();
    EXPECT_EQ(CommonFunction::GetRandomIndex(0, 0, 0), 0);
    host::Random after = Host().GetRandom();
    host::Random copy = before;
    EXPECT_EQ(after.NextU32(), copy.NextU32());  // no draw was taken
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(CommonFunction::GetRandomIndex(1, 1, 1));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // The weights run from big to small: a lone last weight gives slot 0 and a lone first weight
    // gives slot 2.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CommonFunction::GetRandomIndex(0, 0, 5), 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CommonFunction::GetRandomIndex(5, 0, 0), 2);
}

TEST_F(PieceGenerationTest, RevivePicksThreeToFiveDistinctCellsAndCopesWithShortLists) {
    MakeBoard(3);
    std::vector<ChessesItem*> cells;
    for (const auto& [key, cell] : maps) cells.push_back(cell);
    std::set<std::size_t> sizes;
    for (int i = 0; i < 200; ++i) {
        const auto picked = CommonFunction::GetRandomIndexs(cells);
        sizes.insert(picked.size());
        // A set drops duplicates, so equal sizes mean that no cell was picked twice.
        EXPECT_EQ(std::set<ChessesItem*>(picked.begin(), picked.end()).size(), picked.size());
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{3, 4, 5}));
    // With fewer than three cells the pick shrinks to what is there.
    const std::vector<ChessesItem*> two = {cells[0], cells[1]};
    EXPECT_EQ(CommonFunction::GetRandomIndexs(two).size(), 2u);
    EXPECT_TRUE(CommonFunction::GetRandomIndexs({}).empty());
}

TEST_F(PieceGenerationTest, TheSameSeedDrawsTheSamePieces) {
    MakeBoard(3, {"100 020 000", "000 000 003", "000 000 000"});
    std::vector<std::vector<uint8_t>> first, second;
    for (const auto& p : CommonFunction::RandomRingsData(maps, 90, 3, 3)) first.push_back(p.Data());
    // Restarting the host puts the generator back to its seed. The board is then made again, so
    // both runs take the same steps before drawing.
    StartHost();
    MakeBoard(3, {"100 020 000", "000 000 003", "000 000 000"});
    for (const auto& p : CommonFunction::RandomRingsData(maps, 90, 3, 3))
        second.push_back(p.Data());
    EXPECT_EQ(first, second);
}

}  // namespace
