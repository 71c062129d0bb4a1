#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ClassicRunnerFixture.h"

// The Double mode through the runner, started from the menu: the diamond of thirteen two-ring
// cells on the 5 x 5 grid, its lines, its full cells and its saved game.
namespace {

using testing_support::Game;
using testing_support::NodeIn;
using testing_support::ReadFile;

const std::string kDouble = "UIRoot/MiddleCanvas/GameDoubleModeUI";
const std::string kTray = kDouble + "/BlockObj";
const std::string kMenu = "/UIRoot/BottomCanvas/MenuUI/MiddleObj/";

class DoubleTest : public testing_support::ClassicRunnerFixture {
  protected:
    static Game ParkedDouble(const std::vector<std::string>& screen) {
        Game game = testing_support::DoubleGame(screen);
        game.parked = true;
        return game;
    }
    // From the menu with Classic selected: one page on to Double, then Start.
    static std::string FromMenu() {
        return "tap " + kMenu + "GameModeBg/IncBtn\nframes 40\ntap " + kMenu +
               "StartGameBtn\nseconds 2\n";
    }
    // Drags tray piece `piece` onto the cell at screen row `r`, screen column `c`.
    static std::string DragToCell(int piece, int r, int c) {
        return DragTo(piece, 99.0f * static_cast<float>(c - 2),
                      9 - 99.0f * static_cast<float>(r - 2), kTray);
    }
    // The rings of the cell at screen row `r`, screen column `c`, from the store.
    std::string At(int r, int c) const { return CellRings(r, c, "Double"); }
    void PlayDouble(const Game& game, const std::string& moves, const std::string& name,
                    const std::string& before = "seconds 0.2\n") {
        Save(game);
        const std::string script = "data data\nframes 40\n" + FromMenu() + moves + before +
                                   "dump scene " + name + "-scene.json\nseconds 3\npause\n" +
                                   "dump prefs " + name + "-prefs.json\n";
        ASSERT_EQ(Run(script, name), 0) << ReadFile(dir / (name + ".err"));
        scene = ReadJson(name + "-scene.json");
        prefs = ReadJson(name + "-prefs.json");
    }
    // The line effects on screen: rotation and scale of each.
    std::vector<host::Json> LineEffects() const {
        std::vector<host::Json> out;
        const host::Json root = NodeIn(scene, kDouble);
        for (const auto& child : root.Get("children").Elements()) {
            if (child.Get("name").AsString().rfind("eff_xiaochuline", 0) == 0) out.push_back(child);
        }
        return out;
    }
};

// A run down the diamond's middle column, then the diagonal across it; the second line scores
// at combo 2.
TEST_F(DoubleTest, ALineDownTheDiamondAndThenADiagonalAcrossItClearAndScore) {
    Game game = ParkedDouble({"... ... 100 ... ...",  //
                              "... 400 020 000 ...",  //
                              "000 000 000 000 000",  //
                              "... 000 100 400 ...",  //
                              "... ... 100 ... ..."});
    game.tray = {"100", "040", "003"};
    PlayDouble(game, DragToCell(0, 2, 2) + "seconds 2\n" + DragToCell(1, 2, 2), "lines");
    EXPECT_EQ(Pref("GameMode"), 2);
    // Red runs down from the middle: the green above it is a gap, so the red at the top stays.
    // Then blue runs from the top left to the bottom right through the middle.
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{3, 2}, {4, 2}, {2, 2}}) {
        EXPECT_EQ(At(r, c)[0], '0') << r << "," << c;
    }
    EXPECT_EQ(At(0, 2), "100");
    EXPECT_EQ(At(1, 2), "020");
    EXPECT_EQ(At(1, 1), "000");
    EXPECT_EQ(At(3, 3), "000");
    EXPECT_EQ(Pref("CurrentScore"), 3 * 1 + 3 * 2);
    EXPECT_EQ(Pref("CurrentCombo"), 3);
    // The diagonal's effect is the one on screen now, at Double's line scale.
    const std::vector<host::Json> effects = LineEffects();
    ASSERT_FALSE(effects.empty());
    const host::Json& last = effects.back();
    EXPECT_FLOAT_EQ(static_cast<float>(last.Get("rotation").AsNumber()), -45.0f) << last.Dump();
    EXPECT_FLOAT_EQ(static_cast<float>(last.Get("scale").At(1).AsNumber()), 0.8f);
}

// A run down the screen is a Horizontal record on this board: its effect stands upright
// (turned -90) and starts where the upward ray from its top cell meets the screen's top edge.
TEST_F(DoubleTest, ARunDownTheScreenDrawsItsEffectUprightFromTheTopEdge) {
    Game game = ParkedDouble({"... ... 000 ... ...",  //
                              "... 000 300 000 ...",  //
                              "000 000 000 000 000",  //
                              "... 000 300 000 ...",  //
                              "... ... 000 ... ..."});
    game.tray = {"300", "040", "040"};
    PlayDouble(game, DragToCell(0, 2, 2), "upright");
    const std::vector<host::Json> effects = LineEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(effects[0].Get("rotation").AsNumber()), -90.0f);
    const host::Json rect = effects[0].Get("rect");
    // Centred on the column (x 0) at the top edge (y 512), whatever its own size.
    EXPECT_NEAR((rect.At(0).AsNumber() + rect.At(2).AsNumber()) / 2, 0, 1) << rect.Dump();
    EXPECT_NEAR((rect.At(1).AsNumber() + rect.At(3).AsNumber()) / 2, 512, 1) << rect.Dump();
}

// Cells take a small and a middle ring only: a cell holding both is full and takes no piece,
// one colour in both slots is no full-cell elimination, and no refill ever draws a big ring.
TEST_F(DoubleTest, ACellWithASmallAndAMiddleRingIsFullAndNeverClearsInPlace) {
    Game game = ParkedDouble({"... ... 000 ... ...",  //
                              "... 000 000 000 ...",  //
                              "000 000 120 000 000",  //
                              "... 000 000 000 ...",  //
                              "... ... 500 ... ..."});
    game.tray = {"300", "050", "040"};
    PlayDouble(game,
               DragToCell(0, 2, 2) + "seconds 1\n" + DragToCell(1, 4, 2) + "seconds 1\n" +
                   DragToCell(0, 4, 2) + "seconds 1\n" + DragToCell(2, 0, 2) + "seconds 1\n" +
                   DragToCell(0, 1, 1) + "seconds 1\n",
               "full");
    EXPECT_EQ(At(2, 2), "120");  // refused: both of its slots are taken
    EXPECT_EQ(At(4, 2), "550");  // one colour twice: stays, nothing scored
    EXPECT_EQ(Pref("CurrentScore"), 0);
    EXPECT_EQ(At(0, 2), "040");
    EXPECT_EQ(At(1, 1), "300");
    // The third piece emptied the tray: the refill holds small and middle rings only.
    for (int i = 0; i < 3; ++i) {
        const std::string prefix = "Double_DragBlock_" + std::to_string(i) + "_";
        EXPECT_EQ(Pref(prefix + "used"), 0) << i;
        EXPECT_EQ(Pref(prefix + "Rings2"), 0) << i;
        EXPECT_TRUE(Pref(prefix + "Rings0") || Pref(prefix + "Rings1")) << i;
    }
}

// Every cell full but one with its middle slot free, and a tray of small rings: no piece fits,
// so the game ends with the result screen under Double's best score.
TEST_F(DoubleTest, WhenNoPieceFitsAFullDiamondTheGameEndsWithDoublesResult) {
    Game game = ParkedDouble({"... ... 340 ... ...",  //
                              "... 560 780 340 ...",  //
                              "560 780 340 560 780",  //
                              "... 340 560 780 ...",  //
                              "... ... 100 ... ..."});
    game.tray = {"300", "020", "---"};
    game.best = 437;  // far from the score: no revive offer
    game.score = 4;
    PlayDouble(game, DragToCell(1, 4, 2), "over", "seconds 3\n");
    EXPECT_EQ(At(4, 2), "120");
    EXPECT_EQ(Pref("GamePlayerState"), 4);
    const host::Json result = NodeIn(scene, "UIRoot/TopCanvas/GameOverUI");
    EXPECT_TRUE(result.Get("activeInHierarchy").AsBool()) << result.Dump();
    // The result shows Double's best, and after the closing clip the board is back at its scale.
    EXPECT_NE(result.Dump().find("\"437\""), std::string::npos) << result.Dump();
    EXPECT_EQ(NodeIn(scene, kDouble + "/Layout").Get("scale").Dump(), "[0.9,0.9]");
}

// The mode-selection screen's Double button selects the mode and the menu's Start plays it: a
// fresh diamond and a full tray of two-ring pieces.
TEST_F(DoubleTest, TheModeSelectionScreenAndStartOpenANewDoubleGame) {
    Save(testing_support::Game{});
    const std::string script =
        "data data\nframes 40\nback\nseconds 1\nshow GameModeUI\n" +
        std::string("frames 40\ntap /UIRoot/TopCanvas/GameModeUI/DoubleBtn\n") + "frames 40\ntap " +
        kMenu + "StartGameBtn\nseconds 2\n" +
        "dump scene new-scene.json\npause\ndump prefs new-prefs.json\n";
    ASSERT_EQ(Run(script, "new"), 0) << ReadFile(dir / "new.err");
    scene = ReadJson("new-scene.json");
    prefs = ReadJson("new-prefs.json");
    EXPECT_TRUE(NodeIn(scene, kDouble).Get("activeInHierarchy").AsBool());
    EXPECT_EQ(Pref("GameMode"), 2);
    EXPECT_EQ(Pref("GamePlayerState"), 1);  // Ready until its first move
    EXPECT_EQ(Pref("CurrentScore"), 0);
    EXPECT_EQ(At(2, 2), "000");
    EXPECT_EQ(Pref("Double_DragBlock_0_used"), 0);
}

// A start resumes the OneRing game on its board; --start double then takes the screen from it,
// and the OneRing game waits under its own word.
TEST_F(DoubleTest, StartingDoubleOverAResumedGameOfAnotherModeTakesTheScreen) {
    Game game = testing_support::OneRingGame();
    game.rows = {"000 000 000", "000 400 000", "000 000 000"};
    Save(game);
    const std::string script =
        "data data\nframes 40\ndump scene start-scene.json\npause\ndump prefs start-prefs.json\n";
    ASSERT_EQ(Run(script, "start", "--start double"), 0) << ReadFile(dir / "start.err");
    scene = ReadJson("start-scene.json");
    prefs = ReadJson("start-prefs.json");
    EXPECT_TRUE(NodeIn(scene, kDouble).Get("activeInHierarchy").AsBool());
    const host::Json left = NodeIn(scene, "UIRoot/MiddleCanvas/GameOneRingModeUI");
    EXPECT_TRUE(left.IsNull() || !left.Get("activeInHierarchy").AsBool());
    EXPECT_EQ(Pref("GameMode"), 2);
    EXPECT_EQ(Pref("OneRing_GamePlayerState"), 3);
    EXPECT_EQ(CellRings(1, 1, "OneRing"), "400");
}

}  // namespace
