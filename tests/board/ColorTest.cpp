/*
 * Checks the ring colours: the normal and the colour-blind palette, lookups outside their range,
 * and how the score widens the choice of colours. The palette depends on the colour mode stored in
 * the player data, so a test sets the mode before it looks up a colour. Index 0 is the empty slot
 * and is fully transparent in both palettes.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/CommonFunction.h"
#include "frame/Main.h"
#include "persistence/PlayerData.h"
#include "tests/support/HostFixture.h"

namespace {

host::Color Rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

class ColorTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Made before any test body asks for `PlayerData`.
        Scene().CreateRoot("Main");
    }
    void ColourBlind(bool on) { PlayerData::Instance()->SetColorMode(on ? 1 : 0); }
};

TEST_F(ColorTest, BothPalettesAtTheTellingIndices) {
    struct Case {
        bool colourBlind;
        int index;
        host::Color expected;
    };
    // Indices 0 and 6 are the same in both palettes, while 1 and 8 differ, so mixing up the modes
    // shows at once.
    const Case cases[] = {
        {false, 0, Rgb(0, 0, 0, 0)},    {true, 0, Rgb(0, 0, 0, 0)},
        {false, 1, Rgb(255, 98, 98)},   {true, 1, Rgb(181, 34, 34)},
        {false, 6, Rgb(255, 255, 255)}, {true, 6, Rgb(255, 255, 255)},
        {false, 8, Rgb(95, 253, 255)},  {true, 8, Rgb(193, 95, 255)},
    };
    for (const Case& c : cases) {
        ColourBlind(c.colourBlind);
        EXPECT_EQ(CommonFunction::GetColorByModeAndIndex(c.index), c.expected)
            << "index " << c.index << (c.colourBlind ? " colour-blind" : "");
    }
}

TEST_F(ColorTest, RingColoursOutsideThePalettesAndBeyondTheTable) {
    EXPECT_EQ(CommonFunction::GetColorByRingsType(RingColor::Pink), Rgb(255, 109, 196));
    // 14 and 255 lie beyond the colour table and must give transparent black rather than a read
    // past its end.
    EXPECT_EQ(CommonFunction::GetColorByRingsType(static_cast<RingColor>(14)), Rgb(0, 0, 0, 0));
    EXPECT_EQ(CommonFunction::GetColorByRingsType(static_cast<RingColor>(255)), Rgb(0, 0, 0, 0));
}

TEST_F(ColorTest, PaletteIndexOutOfRangeShowsNothingInsteadOfFailing) {
    EXPECT_EQ(CommonFunction::GetColorByIndex(9), 0);
    EXPECT_EQ(CommonFunction::GetColorByModeAndIndex(-1), Rgb(0, 0, 0, 0));
    // One message for each of the two bad lookups, 9 and -1.
    EXPECT_EQ(Messages(2).size(), 2u);
}

TEST_F(ColorTest, ColourCountGrowsWithTheScoreUpToNine) {
    // The pairs sit at the steps: 29 still gives 5 colours and 30 gives 6, 119 gives 8 and 120
    // gives 9, after which the count stays put.
    const std::pair<int, int> cases[] = {{0, 5},   {29, 5},  {30, 6},    {89, 7},
                                         {119, 8}, {120, 9}, {100000, 9}};
    for (const auto& [score, count] : cases) {
        EXPECT_EQ(CommonFunction::GetColorCountByScore(score), count) << "score " << score;
    }
}

TEST_F(ColorTest, DrawnColoursStayWithinThoseInPlay) {
    std::set<int> atZero, atTop;
    // The draws are random, so 400 of them make it very unlikely that a colour in play is missed.
    // The count includes the empty index 0, which is never drawn: 5 colours give 1 to 4, and 9
    // give 1 to 8.
    for (int i = 0; i < 400; ++i) {
        atZero.insert(CommonFunction::GetColorByScore(0));
        atTop.insert(CommonFunction::GetColorByScore(120));
    }
    EXPECT_EQ(atZero, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(atTop, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
