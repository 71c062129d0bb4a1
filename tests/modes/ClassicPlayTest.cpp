/*
 * Plays whole games in the runner and checks scoring, combo, timing, palettes, the record effect,
 * saving and resuming, and exact replay. Most tests fill a Game and hand it to Play, after which
 * Pref, CellRings, Node and Plays answer for that run. Tests that need other start options or
 * several dumps call Run themselves and must load `prefs` or `scene` before using those helpers.
 * Boards are written as three rows of three cells, each cell as its small, middle and big slot,
 * and a drag names the piece, then the column, then the row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/data/Json.h"
#include "tests/support/ClassicRunnerFixture.h"

// Classic games played through the headless runner: a board and tray are laid out as a saved
// game in prefs.json, the script drags tray pieces onto cells, and the tests read the scene,
// the sounds and the saved preferences.
namespace {

using testing_support::NodeIn;
using testing_support::ReadFile;
using testing_support::TextOf;

using ClassicPlayTest = testing_support::ClassicRunnerFixture;
using testing_support::Game;
using testing_support::kScreen;

TEST_F(ClassicPlayTest, ASingleRowScoresThreeAndRaisesTheComboWithoutAWord) {
    Game game;
    game.rows[0] = "100 100 000";
    // The small ring of piece 0 completes the top row. Three rings at combo 1 score 3 x 1 = 3, and
    // the one line lifts the combo from 1 to 2.
    Play(game, Drag(0, 2, 0));
    EXPECT_EQ(Pref("CurrentScore"), 3);
    EXPECT_EQ(Pref("CurrentCombo"), 2);
    EXPECT_EQ(CellRings(0, 0) + CellRings(1, 0) + CellRings(2, 0), "000000000");
    EXPECT_EQ(TextOf(Node("TopObj/ComboText")), "X2");
    EXPECT_TRUE(Node("TopObj/ComboText").Get("active").AsBool());
    EXPECT_EQ(TextOf(Node("TopObj/ScoreText")), "3");
    EXPECT_TRUE(Node("ComboObj").Get("children").Elements().empty());  // 3 rings: no word
    EXPECT_EQ(Plays("Good"), 0);
    EXPECT_EQ(Plays("Game_Biu"), 1);
    EXPECT_EQ(Plays("Break_Ring"), 3);
}

TEST_F(ClassicPlayTest, TheCellsOfALineBreakATenthOfASecondApartAtAnyFrameRate) {
    // About 60, 30 and 120 frames a second, where a tenth of a second is 6, 3 and 12 frames.
    for (const char* frametime : {"0.0166667", "0.0333333", "0.008333"}) {
        Game game;
        game.rows[0] = "100 100 000";
        Play(game, std::string("frametime ") + frametime + "\n" + Drag(0, 2, 0));
        std::vector<double> breaks;
        for (const auto& r : audio.Elements()) {
            if (r.Get("clip").AsString() == "Break_Ring")
                breaks.push_back(r.Get("start").AsNumber());
        }
        ASSERT_EQ(breaks.size(), 3u) << frametime;
        // The tolerance of 2 ms is smaller than the shortest frame, about 8 ms, so a break that
        // slips by a single frame fails at each of these rates.
        EXPECT_NEAR(breaks[1] - breaks[0], 0.1, 0.002) << frametime;
        EXPECT_NEAR(breaks[2] - breaks[1], 0.1, 0.002) << frametime;
    }
}

TEST_F(ClassicPlayTest, EachPaletteIndexIsDrawnInThePaletteThePlayerChose) {
    // RingColor numbers for palette indices 1 to 8: the normal and the colour-blind palette.
    const std::vector<int> palettes[] = {{1, 2, 3, 4, 5, 12, 7, 8}, {9, 10, 5, 4, 11, 12, 13, 7}};
    for (int colorMode = 0; colorMode < 2; ++colorMode) {
        Game game;
        // Index n sits alone in cell n - 1, and the slots repeat small, middle, big, so one board
        // shows all eight indices and all three ring sizes.
        game.rows = {"100 020 003", "400 050 006", "700 080 000"};
        game.colorMode = colorMode;
        Play(game, "", 1, "palette" + std::to_string(colorMode));
        for (int index = 1; index <= 8; ++index) {
            // Index 6 gives key 5 and slot 2, so its ring is the child Index3 of ChessesObj5 and
            // its sprite is color_12_2 in both palettes. Index 3 gives key 2 and slot 2: color_3_2
            // in the normal palette, color_5_2 in the other.
            const int key = index - 1, slot = key % 3;
            const host::Json ring = Node("Layout/ChessesObj" + std::to_string(key) + "/Index" +
                                         std::to_string(slot + 1));
            EXPECT_EQ(
                ring.Get("components").At(0).Get("sprite").AsString(),
                "color_" + std::to_string(palettes[colorMode][key]) + "_" + std::to_string(slot))
                << "palette index " << index << ", colour mode " << colorMode;
        }
    }
}

TEST_F(ClassicPlayTest, ARowAndAColumnAtComboTwoScoreTenAndShowGoodAfterTheDelay) {
    Game game;
    // The drop on the top-left cell completes the top row and the left column together. The corner
    // ring belongs to both but counts once, so 3 + 3 - 1 = 5 rings at combo 2 score 10, and the
    // two lines raise the combo by 2 to 4.
    game.rows = {"000 100 100", "100 000 000", "100 000 000"};
    game.combo = 2;
    // The dumps fall about 0.3 s and 1.3 s after the drop and the final scene about 1.5 s after
    // it. The word is due at about 0.1 + 1.3 = 1.4 s, so it must be absent from the second dump
    // and present in the final scene.
    Play(game,
         Drag(0, 0, 0) + "seconds 0.3\ndump scene lines.json\nseconds 1.0\ndump scene early.json\n",
         0.2);
    EXPECT_EQ(Pref("CurrentScore"), 10);
    EXPECT_EQ(Pref("CurrentCombo"), 4);
    // One line effect per direction, both under the screen's root.
    int lines = 0;
    const host::Json screenAtLines = NodeIn(ReadJson("lines.json"), kScreen);
    for (const auto& child : screenAtLines.Get("children").Elements()) {
        // Only direct children of the screen are counted, so an effect hung anywhere else would
        // leave the sum short of 2.
        lines += child.Get("name").AsString() == "eff_xiaochuline";
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(Plays("Good"), 1);

    // The word comes 1.3 s after the resolution, which runs 0.1 s after the drop.
    const host::Json early = ReadJson("early.json");
    EXPECT_TRUE(NodeIn(early, kScreen + "/ComboObj").Get("children").Elements().empty());
    const host::Json word = Node("ComboObj/ComboItem/ComboImage");
    ASSERT_FALSE(word.IsNull());
    bool good = false;
    for (const auto& c : word.Get("components").Elements())
        good |= c.Get("sprite").AsString() == "good";
    EXPECT_TRUE(good) << word.Dump(2);
    // Game_Biu sounds when the line is resolved, not when the piece is let go, so the gap to the
    // word is 1.3 s and not 1.4 s.
    const double drop = FirstPlay("Game_Biu");
    EXPECT_NEAR(FirstPlay("Good") - drop, 1.3, 0.05);
}

TEST_F(ClassicPlayTest, AFullCellScoresThreeTimesTheComboAndNoLineIsSearched) {
    Game game;
    // The big ring turns the centre cell from 110 into 111, three rings of one colour, worth 3 x 2
    // = 6 at combo 2. It also completes a middle row of big rings, yet those in the outer cells
    // must stay: the full cell is settled first and ends the move.
    game.rows = {"000 000 000", "001 110 001", "000 000 000"};
    game.combo = 2;
    game.tray = {"001", "020", "300"};
    Play(game, Drag(0, 1, 1));
    EXPECT_EQ(Pref("CurrentScore"), 6);
    EXPECT_EQ(Pref("CurrentCombo"), 3);
    EXPECT_EQ(CellRings(1, 1), "000");
    EXPECT_EQ(CellRings(0, 1), "001");  // the row of big red rings stays
    EXPECT_EQ(CellRings(2, 1), "001");
    EXPECT_EQ(Plays("Game_Biu"), 0);
}

TEST_F(ClassicPlayTest, APlacementThatEliminatesNothingResetsTheComboAndHidesIt) {
    Game game;
    game.rows[0] = "100 000 000";
    game.combo = 3;
    // The middle ring lands in an empty corner and completes nothing, so the combo falls from 3
    // straight back to 1, not down by one step.
    Play(game, Drag(1, 2, 2));
    EXPECT_EQ(Pref("CurrentCombo"), 1);
    EXPECT_EQ(Pref("CurrentScore"), 0);
    EXPECT_EQ(CellRings(2, 2), "020");
    EXPECT_EQ(Pref("Classic_DragBlock_1_used"), 1);
    EXPECT_FALSE(Node("TopObj/ComboText").Get("active").AsBool(true));
}

TEST_F(ClassicPlayTest, ADropThatMissesEveryCellChangesNothing) {
    Game game;
    game.rows = {"100 000 000", "000 020 000", "000 000 000"};
    game.combo = 2;
    game.score = 7;
    // Off the board, then onto a cell whose middle slot is taken.
    Play(game, DragTo(1, 0, 420) + "frames 20\n" + Drag(1, 1, 1));
    // A refused drop is not a move: the combo stays at 2, where a placement that clears nothing
    // would have reset it to 1.
    EXPECT_EQ(Pref("CurrentScore"), 7);
    EXPECT_EQ(Pref("CurrentCombo"), 2);
    EXPECT_EQ(Pref("Classic_DragBlock_1_used"), 0);
    EXPECT_EQ(Pref("Classic_DragBlock_1_Rings1"), 2);
    EXPECT_EQ(CellRings(0, 0) + CellRings(1, 1), "100020");
    // One sound for each of the two refused drops, so both did send the piece back to the tray.
    EXPECT_EQ(Plays("Back_Ring"), 2);
}

TEST_F(ClassicPlayTest, TheRecordEffectPlaysOncePerGameAndNeverInAFirstGame) {
    Game game;
    // The first drop clears the top row for 3 x 1, taking the score from 4 to 7 and past the best
    // of 5. The second clears the bottom row of big rings at combo 2 for 2 x 3 more, ending at 13.
    // The score is above the old best both times, but the effect may play only at the first.
    game.rows = {"100 100 000", "000 000 000", "003 003 000"};
    game.tray = {"100", "003", "020"};
    game.score = 4;
    game.best = 5;
    // The effect comes about 1.4 s after the first drop, so the dump at 1.6 s catches it on
    // screen.
    const std::string twoRows =
        Drag(0, 2, 0) + "seconds 1.6\ndump scene mid.json\nseconds 0.4\n" + Drag(1, 2, 2);
    Play(game, twoRows, 3, "record");
    EXPECT_EQ(Pref("CurrentScore"), 4 + 3 + 2 * 3);
    EXPECT_EQ(Plays("NewRecord"), 1);
    EXPECT_EQ(Plays("Cheer"), 1);
    EXPECT_NEAR(FirstPlay("NewRecord") - FirstPlay("Game_Biu"), 1.3, 0.1);
    // Reads mid.json anew at each call. Both runs write that file, so the answer is for the latest
    // Play and must be asked before the next one.
    const auto celebrated = [this] {
        const host::Json mid = ReadJson("mid.json");
        return !NodeIn(mid, kScreen + "/NewHighObj/eff_newhighscore").IsNull() &&
               !NodeIn(mid, kScreen + "/HighScoreItem").IsNull();
    };
    EXPECT_TRUE(celebrated());

    // With no earlier best there is no record to beat: the same moves pass 0 just as they passed
    // 5, and nothing is celebrated.
    game.best = 0;
    Play(game, twoRows, 3, "first");
    EXPECT_EQ(Plays("NewRecord"), 0);
    EXPECT_FALSE(celebrated());
}
}  // namespace

namespace {

TEST_F(ClassicPlayTest, AResumedGameHasTheSameRingsScoreComboAndUndosUnderTheModesKeys) {
    // A fresh game, two placements, then the app goes to the background.
    const std::string first = "data data\nframes 40\nclose GDPRUI\n" + Drag(0, 1, 1) +
                              "seconds 2\n" + Drag(1, 2, 1) +
                              "seconds 2\npause\ndump prefs first.json\n";
    // This run starts without Save or Play, so the data directory its script names is created
    // here.
    std::filesystem::create_directories(dir / "data");
    ASSERT_EQ(Run(first, "first", "--start classic --seed 4"), 0) << ReadFile(dir / "first.err");
    const host::Json saved = ReadJson("first.json");
    for (const char* key : {"Classic_ChessesItem_1_2_Rings0", "Classic_ChessesItem_0_0_Rings2",
                            "Classic_DragBlock_0_used", "Classic_DragBlock_2_Rings1"}) {
        EXPECT_TRUE(saved.Contains(key)) << key;
    }
    EXPECT_EQ(saved.Get("Classic_DragBlock_0_used").Get("int").AsInt(), 1);
    EXPECT_EQ(saved.Get("GamePlayerState").Get("int").AsInt(), 3);

    // The next start restores it; pausing at once writes back exactly what was read.
    const std::string second =
        "data data\nframes 40\ndump scene second-scene.json\npause\ndump prefs second.json\n";
    // The seed differs from the first run's and no new game is asked for, so matching pieces must
    // come from the save and not from a repeated draw.
    ASSERT_EQ(Run(second, "second", "--seed 9"), 0) << ReadFile(dir / "second.err");
    const host::Json again = ReadJson("second.json");
    int snapshotKeys = 0;
    // Only the keys of the saved game and its counters are compared; other preferences may differ
    // between the runs.
    for (const auto& [key, value] : saved.Members()) {
        if (key.rfind("Classic_", 0) != 0 && key != "CurrentScore" && key != "CurrentCombo" &&
            key != "BackSpaceCount" && key != "GamePlayerState") {
            continue;
        }
        snapshotKeys += key.rfind("Classic_", 0) == 0;
        EXPECT_EQ(again.Get(key), value) << key;
    }
    // Nine cells with three rings each and three pieces with three rings and a used flag: 27 + 12
    // = 39. Without the count, a snapshot that lost some keys would still pass the loop. A new key
    // under this prefix changes the number.
    EXPECT_EQ(snapshotKeys, 9 * 3 + 3 * 4);
    // The restored cell shows its rings.
    scene = ReadJson("second-scene.json");
    const int middle =
        static_cast<int>(saved.Get("Classic_ChessesItem_1_1_Rings1").Get("int").AsInt());
    const int small =
        static_cast<int>(saved.Get("Classic_ChessesItem_1_1_Rings0").Get("int").AsInt());
    // The centre cell got a drawn piece, so which slot is filled depends on the first run's seed.
    // The middle ring is preferred, then the small one; a piece with only a big ring would stop
    // the test at the next line.
    const int shown = middle ? middle : small;
    ASSERT_NE(shown, 0);
    const host::Json image =
        Node(middle ? "Layout/ChessesObj4/Index2" : "Layout/ChessesObj4/Index1");
    // The leading 0 is padding that lets a palette index be used directly: index 6 gives 12, so
    // the sprite starts with color_12.
    const int ringColor[] = {0, 1, 2, 3, 4, 5, 12, 7, 8};  // the normal palette
    const std::string sprite = "color_" + std::to_string(ringColor[shown]) + (middle ? "_1" : "_0");
    EXPECT_NE(image.Dump().find("\"sprite\":\"" + sprite + "\""), std::string::npos)
        << sprite << image.Dump(2);
}

// At score 30 a sixth colour (palette index 5) joins the draws. The refill after the tray's last
// piece announces it once, after the move's delay; which refills draw it depends on the seed, so
// several seeds are played and each is checked against what its refill drew.
TEST_F(ClassicPlayTest, TheFirstRefillWithANewColourAnnouncesItAfterTheMovesDelay) {
    int announced = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        Game game;
        game.rows[0] = "100 100 000";
        game.tray = {"---", "---", "100"};
        // The drop empties the tray and completes the top row at combo 1, so the score goes from
        // 27 to exactly 30 before the refill is drawn.
        game.score = 27;
        // Saved again for each seed, because the pause at the end of the previous run has written
        // its own finished position over this one.
        Save(game);
        const std::string name = "seed" + std::to_string(seed);
        // The two dumps lie on either side of the move's delay, about 1.3 s and 1.5 s after the
        // drop. The pause comes before the preferences are dumped so that they hold the refilled
        // tray.
        const std::string script = "data data\nframes 40\n" + Drag(2, 2, 0) +
                                   "seconds 1.3\ndump scene " + name + "-before.json\n" +
                                   "seconds 0.2\ndump scene " + name + "-after.json\n" +
                                   "pause\ndump prefs " + name + "-prefs.json\n";
        ASSERT_EQ(Run(script, name, "--seed " + std::to_string(seed)), 0)
            << ReadFile(dir / (name + ".err"));
        prefs = ReadJson(name + "-prefs.json");
        ASSERT_EQ(Pref("CurrentScore"), 30);
        // The refill counts as drawing the new colour if any of its nine ring slots holds index 5,
        // whichever piece or size it is.
        bool drewFive = false;
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) {
                drewFive |= Pref("Classic_DragBlock_" + std::to_string(i) + "_Rings" +
                                 std::to_string(k)) == 5;
            }
        }
        const auto showing = [&](const std::string& file) {
            return NodeIn(ReadJson(file), "UIRoot/TopCanvas/NewColorUI")
                .Get("activeInHierarchy")
                .AsBool();
        };
        EXPECT_FALSE(showing(name + "-before.json")) << name;
        EXPECT_EQ(showing(name + "-after.json"), drewFive) << name;
        announced += drewFive;
    }
    // If no seed drew the new colour, every check above would pass without one notice having been
    // seen.
    EXPECT_GT(announced, 0);
}

}  // namespace

namespace {

TEST_F(ClassicPlayTest, ASavedGameWhoseTrayIsSpentGetsNewPiecesWhenResumedAndNoFalseNotice) {
    Game game;
    game.rows[1] = "000 200 000";
    game.tray = {"---", "---", "---"};
    game.score = 12;
    // Over several draws: each new piece holds only colours in play since the start (1 to 4).
    for (int seed = 1; seed <= 4; ++seed) {
        // The previous run's pause stored a refilled tray. Without saving the spent one again, the
        // next seed would resume that tray and have nothing to draw.
        Save(game);
        const std::string name = "seed" + std::to_string(seed);
        ASSERT_EQ(Run("data data\nframes 40\nseconds 1\ndump scene " + name +
                          "-scene.json\npause\ndump prefs " + name + "-prefs.json\n",
                      name, "--seed " + std::to_string(seed)),
                  0);
        prefs = ReadJson(name + "-prefs.json");
        EXPECT_EQ(Pref("CurrentScore"), 12);
        EXPECT_EQ(CellRings(1, 1), "200");
        for (int i = 0; i < 3; ++i) {
            // Every piece was saved as spent, so an unused one here must come from a refill made
            // on resuming, with no move played.
            EXPECT_EQ(Pref("Classic_DragBlock_" + std::to_string(i) + "_used"), 0) << i;
        }
        EXPECT_FALSE(NodeIn(ReadJson(name + "-scene.json"), "UIRoot/TopCanvas/NewColorUI")
                         .Get("activeInHierarchy")
                         .AsBool())
            << name;
    }
}

}  // namespace

namespace {

// Piece draws, shakes and particles all come from the seeded source: the demo replays exactly.
TEST_F(ClassicPlayTest, TheSameScriptAndSeedPlayTheSameGameByteForByte) {
    const std::string demo =
        ReadFile(std::filesystem::path(CONCENTRIC_SOURCE_DIR) / "docs" / "demo-classic.txt");
    // An empty script would make both runs equally uneventful, and their dumps would match without
    // proving anything.
    ASSERT_FALSE(demo.empty());
    for (const std::string name : {"one", "two"}) {
        // Each run writes under its own name so the two sets can be compared. The pause comes
        // before the last dump because pausing is what stores the game in the preferences.
        const std::string script = demo + "dump scene " + name + "-scene.json\ndump audio " + name +
                                   "-audio.json\npause\ndump prefs " + name + "-prefs.json\n";
        ASSERT_EQ(Run(script, name, "--start classic --seed 11"), 0)
            << ReadFile(dir / (name + ".err"));
    }
    for (const char* what : {"-scene.json", "-audio.json", "-prefs.json", ".log"}) {
        const std::string one = ReadFile(dir / (std::string("one") + what));
        // A demo that goes well logs nothing; the dumps always have content.
        if (std::string(what) != ".log") {
            // Two empty dumps would also compare equal, so content is required before the
            // comparison counts.
            EXPECT_FALSE(one.empty()) << what;
        }
        EXPECT_EQ(one, ReadFile(dir / (std::string("two") + what))) << what;
    }
    prefs = ReadJson("one-prefs.json");
    EXPECT_GT(Pref("CurrentScore"), 0);  // the demo's moves do eliminate
}

}  // namespace
