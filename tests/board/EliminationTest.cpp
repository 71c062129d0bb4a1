/*
 * Runs the line searches of CommonFunction on small boards written as text and compares the
 * records they return, down to the order of the cells. MakeBoard fills maps, whose keys are column
 * + width * row, and a search starts from the key of the cell the piece was placed in. Check
 * handles the search that gives one record per line; the all-sides and in-place searches and the
 * unknown key are checked by hand, because their results have another shape. The board has to be
 * made before the search, since both work on the fixture's maps.
 */
#include <gtest/gtest.h>

#include "tests/support/BoardFixture.h"

namespace {

// One wanted record: a line in one direction for one colour. The order of cells counts, because
// Check compares the lists as they stand: one side outward from the placed cell, then the other
// side, then the placed cell itself, which appears only in the first record of its colour.
struct Expected {
    EliminateDir dir;
    uint8_t colour;
    std::vector<std::pair<int, int>> cells;  // (column, row) in clearing order
};

class EliminationTest : public testing_support::BoardFixture {
  protected:
    // The sizes are asserted first because the loop indexes got by the length of want. A failed
    // assertion leaves only this helper, so the calling test carries on with its next case.
    void Check(const std::vector<EliminateData>& got, const std::vector<Expected>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].Dir, want[i].dir) << "record " << i;
            EXPECT_EQ(got[i].EliminateColor, want[i].colour) << "record " << i;
            std::vector<std::pair<int, int>> cells;
            // The records hold cell pointers; as column and row pairs they can be written by hand
            // in a case and read in a failure message.
            for (const ChessesItem* c : got[i].ChessesItems) cells.emplace_back(c->Column, c->Row);
            EXPECT_EQ(cells, want[i].cells) << "record " << i;
            // This search leaves Combo at 0, unlike the all-sides and in-place searches, which are
            // expected to give 2 and 3 further down.
            EXPECT_EQ(got[i].Combo, 0);
        }
    }
};

TEST_F(EliminationTest, LinesThroughThePlacedCellOnA3x3Board) {
    struct Case {
        const char* what;
        // One string per row, three digits per cell for slots 0 to 2, with 0 for an empty slot.
        // "103" holds colour 1 in slot 0 and colour 3 in slot 2, so two colours can form lines
        // over the same cells.
        std::vector<std::string> board;  // after the piece went in
        std::pair<int, int> placed;
        // Supplies the colours to search for; the search does not put it on the board, which
        // already shows it.
        RingsData piece;
        std::vector<Expected> expected;
    };
    using P = std::pair<int, int>;
    // In the edge case, (1, 0) has colour 1 diagonally at both (0, 1) and (2, 1), but those lie on
    // two different diagonals of two cells each, so only the top row counts. With Piece(1, 0, 3)
    // the middle row matches once for colour 1 and once for colour 3, giving two records over the
    // same three cells; the 2s in column 0 are not a colour of the piece.
    const Case cases[] = {
        {"a row: left, right, then the middle",
         {"000 000 000", "100 100 001", "000 000 000"},
         {1, 1},
         Piece(1),
         {{EliminateDir::Horizontal, 1, {P{0, 1}, P{2, 1}, P{1, 1}}}}},
        {"a row and a column: the middle stands once, in the first record",
         {"000 010 000", "100 100 001", "000 100 000"},
         {1, 1},
         Piece(1),
         {{EliminateDir::Horizontal, 1, {P{0, 1}, P{2, 1}, P{1, 1}}},
          {EliminateDir::Vertical, 1, {P{1, 0}, P{1, 2}}}}},
        {"both diagonals",
         {"100 000 001", "000 100 000", "100 000 001"},
         {1, 1},
         Piece(1),
         {{EliminateDir::RightOblique, 1, {P{0, 0}, P{2, 2}, P{1, 1}}},
          {EliminateDir::LeftOblique, 1, {P{2, 0}, P{0, 2}}}}},
        {"no diagonal through an edge middle cell",
         {"100 100 100", "100 000 100", "000 000 000"},
         {1, 0},
         Piece(1),
         {{EliminateDir::Horizontal, 1, {P{0, 0}, P{2, 0}, P{1, 0}}}}},
        {"two colours of one piece, slot order first",
         {"020 000 000", "103 103 103", "020 000 000"},
         {1, 1},
         Piece(1, 0, 3),
         {{EliminateDir::Horizontal, 1, {P{0, 1}, P{2, 1}, P{1, 1}}},
          {EliminateDir::Horizontal, 3, {P{0, 1}, P{2, 1}, P{1, 1}}}}},
        {"one colour twice in a piece is searched once",
         {"000 000 000", "110 110 110", "000 000 000"},
         {1, 1},
         Piece(1, 1),
         {{EliminateDir::Horizontal, 1, {P{0, 1}, P{2, 1}, P{1, 1}}}}},
        {"two of three is no line",
         {"000 000 000", "100 100 000", "000 000 000"},
         {1, 1},
         Piece(1),
         {}},
        {"an empty piece finds nothing",
         {"100 100 100", "000 000 000", "000 000 000"},
         {1, 0},
         Piece(0),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBoard(3, c.board);
        // The placed pair becomes a key: (1, 1) gives 1 + 3 * 1 = 4 and (1, 0) gives 1.
        Check(CommonFunction::CheckEliminateAllDir(3, maps, c.placed.first + 3 * c.placed.second,
                                                   c.piece),
              c.expected);
    }
}

// On a wider board a line need not span the whole board: three neighbouring cells are enough, and
// the run ends at the first cell without the colour.
TEST_F(EliminationTest, RunsOn5x5StopAtGapsAndAtTheEdge) {
    using P = std::pair<int, int>;
    // Placed at (3, 0); the colour at (4, 1) and (0, 3): the run leaves the board at (5, 2).
    MakeBoard(5, {"000 000 000 100 000", "000 000 000 000 100", "000 000 000 000 000",
                  "100 000 000 000 000", "000 000 000 000 000"});
    // One step down and right adds 6 to the key: 3 becomes 9, which is (4, 1), and 9 becomes 15,
    // which is (0, 3) and holds the colour. A walk by key alone would find three cells here, so
    // the column has to be checked too.
    Check(CommonFunction::CheckEliminateAllDir(5, maps, 3, Piece(1)), {});

    // Two to the left, then a gap, then the colour again: three cells, the far one left out.
    MakeBoard(5, {"000 000 000 000 000", "000 000 000 000 000", "200 000 200 200 200",
                  "000 000 000 000 000", "000 000 000 000 000"});
    Check(CommonFunction::CheckEliminateAllDir(5, maps, 4 + 5 * 2, Piece(2)),
          {{EliminateDir::Horizontal, 2, {P{3, 2}, P{2, 2}, P{4, 2}}}});

    // A longer run counts every cell, nearest first on each side.
    MakeBoard(5, {"000 000 300 000 000", "000 000 300 000 000", "000 000 300 000 000",
                  "000 000 300 000 000", "000 000 000 000 000"});
    // Key 7 is (2, 1). Going up adds (2, 0), going down adds (2, 2) and (2, 3), and the placed
    // cell closes the list.
    Check(CommonFunction::CheckEliminateAllDir(5, maps, 2 + 5 * 1, Piece(3)),
          {{EliminateDir::Vertical, 3, {P{2, 0}, P{2, 2}, P{2, 3}, P{2, 1}}}});
}

// The Double board: thirteen cells of the 5 x 5 grid in a diamond. Keys off the diamond are
// missing from the map, and a step off the grid never wraps to the other side.
TEST_F(EliminationTest, RunsOnTheDiamondStopAtItsEdgesAndGapsAndNeverWrap) {
    struct Case {
        const char* what;
        std::vector<std::string> board;  // rows by Y, top first; "..." off the diamond
        std::pair<int, int> placed;
        std::vector<Expected> expected;
    };
    using P = std::pair<int, int>;
    // The wrap cases put the colour exactly where bare key arithmetic would land. From (3, 3), key
    // 18, each step up and right takes off 4: 14 is (4, 2), then 10 is (0, 2) at the opposite end
    // of the row, which also holds colour 1.
    const Case cases[] = {
        {"the diamond's upper right edge is a diagonal of three",
         {"... ... 100 ... ...", "... 000 000 100 ...", "000 000 000 000 100",
          "... 000 000 000 ...", "... ... 000 ... ..."},
         {4, 2},
         {{EliminateDir::RightOblique, 1, {P{3, 1}, P{2, 0}, P{4, 2}}}}},
        {"up and right from (3, 3): (4, 2), then (5, 1) is off the grid, not key 10",
         {"... ... 000 ... ...", "... 000 000 000 ...", "100 000 000 000 100",
          "... 000 000 100 ...", "... ... 000 ... ..."},
         {3, 3},
         {}},
        {"down and left from (1, 1): (0, 2), then (-1, 3) is off the grid, not key 14",
         {"... ... 000 ... ...", "... 100 000 000 ...", "100 000 000 000 100",
          "... 000 000 000 ...", "... ... 000 ... ..."},
         {1, 1},
         {}},
        {"a row of the diamond ends where its cells end",
         {"... ... 000 ... ...", "... 200 200 200 ...", "000 000 000 000 000",
          "... 000 000 000 ...", "... ... 000 ... ..."},
         {3, 1},
         {{EliminateDir::Horizontal, 2, {P{2, 1}, P{1, 1}, P{3, 1}}}}},
        {"a gap in the long row stops the run",
         {"... ... 000 ... ...", "... 000 000 000 ...", "200 200 000 200 200",
          "... 000 000 000 ...", "... ... 000 ... ..."},
         {4, 2},
         {}},
        {"the middle column from its top: five cells",
         {"... ... 300 ... ...", "... 000 300 000 ...", "000 000 300 000 000",
          "... 000 300 000 ...", "... ... 300 ... ..."},
         {2, 0},
         {{EliminateDir::Vertical, 3, {P{2, 1}, P{2, 2}, P{2, 3}, P{2, 4}, P{2, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> board = c.board;
        for (std::string& row : board) {
            // The dots become zeros in a copy, so the board is made from digits only; c.board
            // keeps its dots for the erasing below.
            for (std::size_t i = 0; i < row.size(); ++i) row[i] = row[i] == '.' ? '0' : row[i];
        }
        MakeBoard(5, board);
        // The cells off the diamond are removed after the full grid is made. A cell starts at
        // character column * 4 of its row, so key 7 reads row 1 from character 8.
        for (int key = 0; key < 25; ++key) {
            if (c.board[key / 5].substr((key % 5) * 4, 3) == "...") maps.erase(key);
        }
        // Twelve of the 25 cells are marked with dots. A mistyped board would fail here and not as
        // a puzzling search result.
        ASSERT_EQ(maps.size(), 13u);
        const int key = c.placed.first + 5 * c.placed.second;
        // The piece takes its colour from slot 0 of the placed cell, so a case need not repeat it:
        // "100" gives Piece(1).
        Check(CommonFunction::CheckEliminateAllDir(5, maps, key,
                                                   Piece(c.board[key / 5][(key % 5) * 4] - '0')),
              c.expected);
    }
}

// A result kept between searches holds only the latest search's records, as fresh ones.
TEST_F(EliminationTest, AKeptResultIsReplacedBySearch) {
    using P = std::pair<int, int>;
    std::vector<EliminateData> kept;
    MakeBoard(3, {"100 100 100", "200 200 200", "200 000 100"});
    // Colour 1 has the diagonal (0, 0), (2, 2) and colour 2 the middle row, hence two records. The
    // centre holds only a 2, so it counts for colour 1 because it is the placed cell, not because
    // of what its slots hold.
    CommonFunction::CheckEliminateAllDir(3, maps, 4, Piece(1, 2), kept);
    ASSERT_EQ(kept.size(), 2u);
    // The first record is soiled on purpose: a search that reuses it has to reset these fields as
    // well as the cells.
    kept[0].Combo = 7;
    kept[0].CurrentScore = 9;
    kept[0].Score.push_back(3);
    CommonFunction::CheckEliminateAllDir(3, maps, 4, Piece(2), kept);
    Check(kept, {{EliminateDir::Horizontal, 2, {P{0, 1}, P{2, 1}, P{1, 1}}}});
    // Check looks at Combo but not at the two score fields, so they are tested here.
    EXPECT_EQ(kept[0].CurrentScore, 0);
    EXPECT_TRUE(kept[0].Score.empty());
    // No cell holds colour 3, and finding nothing must still empty the list.
    CommonFunction::CheckEliminateAllDir(3, maps, 4, Piece(3), kept);
    EXPECT_TRUE(kept.empty());
}

TEST_F(EliminationTest, AllSidesGathersEveryLineOfAColourInOneRecord) {
    MakeBoard(3, {"000 100 000", "100 100 100", "000 100 000"});
    const auto got = CommonFunction::CheckEliminateAllSides(3, maps, 4, Piece(1));
    ASSERT_EQ(got.size(), 1u);
    // Two lines, the row and the column, are merged into one record, and Combo counts them.
    EXPECT_EQ(got[0].Combo, 2);
    EXPECT_EQ(got[0].Dir, EliminateDir::Situ);
    std::vector<std::pair<int, int>> cells;
    for (const ChessesItem* c : got[0].ChessesItems) cells.emplace_back(c->Column, c->Row);
    // Here the placed cell comes first, followed by left, right, up and down, the reverse of its
    // place in the per-direction records.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}}));
    MakeBoard(3, {"000 000 000", "100 100 000", "000 000 000"});
    EXPECT_TRUE(CommonFunction::CheckEliminateAllSides(3, maps, 4, Piece(1)).empty());
}

// The in-place test looks at a single cell and needs no neighbours. "111" passes, while "110",
// "011" and "123" each break the match in a different way.
TEST_F(EliminationTest, InPlaceNeedsOneColourInAllThreeSlots) {
    MakeBoard(3, {"111 110 011", "123 000 000", "000 000 000"});
    const auto full = CommonFunction::CheckEliminateSitu(*Cell(0, 0));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Combo, 3);
    EXPECT_EQ(full->EliminateColor, 1);
    // The record lists the cell itself by pointer, not a copy of it.
    EXPECT_EQ(full->ChessesItems, (std::vector<ChessesItem*>{Cell(0, 0)}));
    EXPECT_FALSE(CommonFunction::CheckEliminateSitu(*Cell(1, 0)).has_value());  // an empty slot
    EXPECT_FALSE(CommonFunction::CheckEliminateSitu(*Cell(2, 0)).has_value());  // slot 0 empty
    EXPECT_FALSE(CommonFunction::CheckEliminateSitu(*Cell(0, 1)).has_value());  // three colours
}

TEST_F(EliminationTest, AKeyOffTheBoardFindsNothingAndSaysSo) {
    MakeBoard(3);
    EXPECT_TRUE(CommonFunction::CheckEliminateAllDir(3, maps, 42, Piece(1)).empty());
    // An empty result alone would look like a search without lines, so the message is what tells a
    // wrong key apart. A 3 x 3 board has keys 0 to 8.
    EXPECT_EQ(Messages(2), (std::vector<std::string>{"Elimination search: no cell with key 42"}));
}

}  // namespace
