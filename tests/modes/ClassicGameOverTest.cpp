#include <gtest/gtest.h>

#include <string>

#include "persistence/ModeFacts.h"
#include "tests/support/ClassicRunnerFixture.h"

// The end of a Classic game through the runner: the revive offer's conditions, the revive and
// the result.
namespace {

using testing_support::NodeIn;

const std::string kTop = "UIRoot/TopCanvas/";

class ClassicGameOverTest : public testing_support::ClassicRunnerFixture {
  protected:
    // A full board but for the small slot of the top-left cell; the first piece fills it without
    // a line, and then neither other piece fits anywhere.
    static testing_support::Game LastMove(int score, int best, int dieCount = 0) {
        testing_support::Game game;
        game.rows = {"012 345 678", "123 456 781", "234 567 812"};
        game.tray = {"800", "020", "003"};
        game.score = score;
        game.best = best;
        game.dieCount = dieCount;
        return game;
    }
    // Waits for a video to be ready, plays the last move and waits `seconds`.
    void EndGame(const testing_support::Game& game, const std::string& after, double seconds) {
        Play(game, "seconds 3\n" + Drag(0, 0, 0) + after, seconds);
    }
    bool Showing(const std::string& screen) const {
        const host::Json node = NodeIn(scene, kTop + screen);
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    }
    int EmptyCells() const {
        int empty = 0;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) empty += CellRings(col, row) == "000";
        }
        return empty;
    }
};

// A board mode's last move: its saved game with every cell full but one slot, the piece that
// fills it and where it is dropped; no other piece fits after it.
struct LastMoveCase {
    const char* name;
    GameMode mode;
    testing_support::Game game;
    std::string tray;  // the tray's node path
    int piece;
    float x, y;     // the cell's centre on the canvas
    int threshold;  // the least score offered a revive whatever the best
};

testing_support::Game ClassicLast() {
    testing_support::Game game;
    game.rows = {"012 345 678", "123 456 781", "234 567 812"};
    game.tray = {"800", "020", "003"};
    return game;
}
testing_support::Game OneRingLast() {
    testing_support::Game game = testing_support::OneRingGame();
    game.rows = ClassicLast().rows;
    game.tray = ClassicLast().tray;
    return game;
}
testing_support::Game DoubleLast() {
    testing_support::Game game = testing_support::DoubleGame({"... ... 340 ... ...",  //
                                                              "... 560 780 340 ...",  //
                                                              "560 780 340 560 780",  //
                                                              "... 340 560 780 ...",  //
                                                              "... ... 100 ... ..."});
    game.tray = {"300", "020", "---"};
    return game;
}

class ReviveOfferTest : public ClassicGameOverTest,
                        public testing::WithParamInterface<LastMoveCase> {};

// The offer comes once per game, when a video is ready and the score reaches 0.8 x the mode's
// best or the mode's own threshold (ModeFacts), whatever the best; one point under either
// brings no offer.
TEST_P(ReviveOfferTest, TheReviveIsOfferedOnlyNearTheBestOrPastTheModesThresholdAndOncePerGame) {
    const LastMoveCase& last = GetParam();
    const ModeFacts* facts = ModeFacts::Find(last.mode);
    ASSERT_TRUE(facts && facts->reviveMinScore);
    EXPECT_EQ(*facts->reviveMinScore, last.threshold);
    const int threshold = *facts->reviveMinScore;
    struct Case {
        int score, best, dieCount;
        bool offer;
    };
    const Case cases[] = {
        {threshold - 1, 10 * threshold, 0, false},
        {threshold, 10 * threshold, 0, true},
        {159, 200, 0, false},
        {160, 200, 0, true},
        {160, 200, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.best) +
                     ", revives taken " + std::to_string(c.dieCount));
        testing_support::Game game = last.game;
        game.score = c.score;
        game.best = c.best;
        game.dieCount = c.dieCount;
        Play(game, "seconds 3\n" + DragTo(last.piece, last.x, last.y, last.tray), 0.5);
        EXPECT_EQ(Showing("MessageBoxUI"), c.offer);
        EXPECT_EQ(Pref("GamePlayerState"), 4);  // over, whatever comes next
        EXPECT_EQ(Plays("Lose"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBoard, ReviveOfferTest,
    testing::Values(LastMoveCase{"classic", GameMode::Classic, ClassicLast(),
                                 testing_support::kScreen + "/BlockObj", 0, -170, 180, 200},
                    LastMoveCase{"double", GameMode::Double, DoubleLast(),
                                 "UIRoot/MiddleCanvas/GameDoubleModeUI/BlockObj", 1, 0, -189, 200},
                    LastMoveCase{"onering", GameMode::OneRing, OneRingLast(),
                                 "UIRoot/MiddleCanvas/GameOneRingModeUI/BottomObj/BlockObj", 0,
                                 -170, 180, 201}),
    [](const testing::TestParamInfo<LastMoveCase>& info) { return std::string(info.param.name); });

TEST_F(ClassicGameOverTest, AWatchedReviveVideoBlastsCellsFreeAndTheGameGoesOnOnce) {
    EndGame(LastMove(160, 200),
            "seconds 1.5\ntap /" + kTop + "MessageBoxUI/Root/PlayAds/PlayAdsBtn\nseconds 1\n" +
                "ad reward\n",
            4);
    EXPECT_EQ(Pref("GamePlayerState"),
              3);  // playing again: the close after the reward ends nothing
    EXPECT_EQ(Pref("DieCount"), 1);
    EXPECT_GE(EmptyCells(), 3);
    EXPECT_FALSE(Showing("GameOverUI"));
    EXPECT_FALSE(Showing("MessageBoxUI"));
}

TEST_F(ClassicGameOverTest, ASkippedReviveVideoOrADeclinedOfferEndsInTheResultOnce) {
    for (const std::string& answer :
         {"tap /" + kTop + "MessageBoxUI/Root/PlayAds/PlayAdsBtn\nseconds 1\nad skip\n",
          std::string("tap 250 -480\n")}) {  // the background, beside the box
        SCOPED_TRACE(answer);
        EndGame(LastMove(160, 200), "seconds 1.5\n" + answer, 3);
        EXPECT_EQ(Pref("GamePlayerState"), 4);
        EXPECT_TRUE(Showing("GameOverUI"));
        EXPECT_FALSE(Showing("MessageBoxUI"));
        EXPECT_EQ(EmptyCells(), 0);
    }
}

TEST_F(ClassicGameOverTest, TheBackKeyDeclinesTheOfferOnTheBoardAndLeavesTheResultForANewGame) {
    EndGame(LastMove(160, 200),
            "seconds 1.5\nback\nseconds 2.5\ndump scene result.json\n"
            // the result's interstitial first
            "seconds 2\nad close\nframes 5\nback\n",
            2);
    const host::Json result = ReadJson("result.json");
    EXPECT_TRUE(NodeIn(result, kTop + "GameOverUI").Get("activeInHierarchy").AsBool());
    EXPECT_TRUE(NodeIn(result, testing_support::kScreen).Get("activeInHierarchy").AsBool());
    // The back key over the result is its exit: the ended game does not come back.
    EXPECT_NE(Pref("GamePlayerState"), 4);
    EXPECT_FALSE(Showing("GameOverUI"));
}

TEST_F(ClassicGameOverTest, AnEndLeftWithTheBackButtonIsToldWhenTheBoardComesBackNotOverTheMenu) {
    testing_support::Game game = LastMove(150, 200);
    game.rows = {"012 345 678", "123 450 781", "234 567 812"};  // a line to break: a delay
    game.tray = {"800", "006", "003"};
    Save(game);
    ASSERT_EQ(Run("data data\nseconds 3\n" + Drag(1, 1, 1) + "frames 2\n" + Drag(0, 0, 0) +
                      "frames 2\ntap /" + testing_support::kScreen +
                      "/TopObj/BackBtn\nseconds 3\ndump scene menu.json\n",
                  "leave"),
              0);
    const host::Json menu = ReadJson("menu.json");
    EXPECT_TRUE(NodeIn(menu, kTop + "GameOverUI").IsNull() ||
                !NodeIn(menu, kTop + "GameOverUI").Get("activeInHierarchy").AsBool());
    EXPECT_TRUE(NodeIn(menu, "UIRoot/BottomCanvas/MenuUI").Get("activeInHierarchy").AsBool());
}

TEST_F(ClassicGameOverTest, ARecordReachedInAGameThatIsResetIsKept) {
    testing_support::Game game;
    game.score = 300;
    game.best = 100;
    Play(
        game,
        "tap /" + testing_support::kScreen +
            "/TopObj/RefreshGameBtn\nframes 10\ntap /UIRoot/TopCanvas/HintMessageBoxUI/Root/Sure\n",
        1);
    EXPECT_EQ(Pref("ClassicMaxScore"), 300);
    EXPECT_EQ(Pref("CurrentScore"), 0);
}

TEST_F(ClassicGameOverTest, AnUndoRightAfterALineBringsEveryRingBackInSight) {
    testing_support::Game game;
    game.rows = {"100 100 000", "000 000 000", "000 000 000"};
    game.tray = {"100", "020", "003"};
    // Undo while the line's later cells are still to break.
    Play(game,
         Drag(0, 2, 0) + "frames 10\ntap /" + testing_support::kScreen + "/TopObj/RollBackBtn\n",
         1.5);
    for (int key = 0; key < 2; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(CellRings(key, 0), "100");
        const host::Json ring = Node("Layout/ChessesObj" + std::to_string(key) + "/Index1");
        const std::string color = ring.Get("components").At(0).Get("color").AsString();
        EXPECT_EQ(color.substr(7), "FF") << color;  // drawn, not faded away
    }
}

}  // namespace
