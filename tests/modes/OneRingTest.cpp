#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// The OneRing tray refresh through the runner: five free refreshes a game, then one for each
// watched refresh video; its count is stored with the game.
namespace {

using testing_support::NodeIn;
using testing_support::OneRingGame;
using testing_support::ReadFile;
using testing_support::TextOf;

const std::string kOneRing = "UIRoot/MiddleCanvas/GameOneRingModeUI";
const std::string kRefresh = kOneRing + "/BottomObj/RefreshBtn";
const std::string kTray = kOneRing + "/BottomObj/BlockObj";

class OneRingTest : public testing_support::ClassicRunnerFixture {
  protected:
    static std::string Taps(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "tap /" + kRefresh + "\nframes 10\n";
        return out;
    }
    // Runs `moves` on the saved `game`, dumping the scene and then, paused, the store.
    void PlayOneRing(const testing_support::Game& game, const std::string& moves,
                     const std::string& name) {
        Save(game);
        const std::string script = "data data\nframes 40\n" + moves + "frames 30\ndump scene " +
                                   name + "-scene.json\npause\ndump prefs " + name +
                                   "-prefs.json\n";
        ASSERT_EQ(Run(script, name), 0) << ReadFile(dir / (name + ".err"));
        scene = ReadJson(name + "-scene.json");
        prefs = ReadJson(name + "-prefs.json");
    }
    bool Active(const std::string& path) const {
        const host::Json node = NodeIn(scene, path);
        return !node.IsNull() && node.Get("activeInHierarchy").AsBool();
    }
    std::string Count() const { return TextOf(NodeIn(scene, kRefresh + "/RefreshCount")); }
};

TEST_F(OneRingTest, ARefreshGivesThreeNewPiecesAndCountsDownInStoreAndOnTheButton) {
    // The first piece is placed, then the tray refreshed: the spent slot has a piece again.
    PlayOneRing(OneRingGame(), Drag(0, 0, 0, kTray) + "frames 30\n" + Taps(1), "one");
    EXPECT_EQ(CellRings(0, 0, "OneRing"), "100");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pref("OneRing_DragBlock_" + std::to_string(i) + "_used"), 0) << i;
    }
    EXPECT_EQ(Pref("RecoveryCount"), 4);
    EXPECT_EQ(Count(), "4");
    EXPECT_TRUE(Active(kRefresh + "/RefreshCount"));
    EXPECT_FALSE(Active(kRefresh + "/RefreshVideoImg"));
    // The undo copy is of the tray before the placement: no undo until the next placement.
    EXPECT_FALSE(Active(kOneRing + "/TopObj/RollBackBtn"));
}

TEST_F(OneRingTest, TheNextPlacementAfterARefreshOffersTheUndoAgain) {
    PlayOneRing(OneRingGame(), Taps(1) + Drag(0, 0, 0, kTray), "again");
    EXPECT_TRUE(Active(kOneRing + "/TopObj/RollBackBtn"));
}

// The refresh count from what is stored, through taps and videos. The last case is played from
// the menu: paged to OneRing, started, a piece placed, then every refresh spent and one more
// bought with a video.
TEST_F(OneRingTest, TheRefreshCountGoesDownToNoneThenUpByOnePerWatchedVideo) {
    const std::string fromMenu =
        "tap /UIRoot/BottomCanvas/MenuUI/MiddleObj/GameModeBg/IncBtn\n"
        "frames 40\n"
        "tap /UIRoot/BottomCanvas/MenuUI/MiddleObj/GameModeBg/IncBtn\n"
        "frames 40\n"
        "tap /UIRoot/BottomCanvas/MenuUI/MiddleObj/StartGameBtn\n"
        "seconds 2\n" +
        Drag(0, 0, 0, kTray);
    const std::string video = "seconds 3\n" + Taps(1) + "seconds 1\n";
    struct Case {
        const char* what;
        int stored;
        bool parked;
        std::string moves;
        int count;
    };
    const Case cases[] = {
        {"a free refresh", 5, false, Taps(1), 4},
        {"all five spent: the button shows the video", 5, false, Taps(5), 0},
        {"a tap with none left plays the video; skipped, it gives nothing", 0, false,
         video + "ad skip\n", 0},
        {"one left: spent, no video", 1, false, Taps(1), 0},
        {"from the menu: five spent, then one for a watched video", 5, true,
         fromMenu + Taps(5) + video + "ad reward\n", 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Game game = OneRingGame();
        game.refreshes = c.stored;
        game.parked = c.parked;
        PlayOneRing(game, c.moves, "count" + std::to_string(run++));
        EXPECT_EQ(Pref("GameMode"), 3);
        EXPECT_EQ(Pref("RecoveryCount"), c.count);
        EXPECT_EQ(Active(kRefresh + "/RefreshVideoImg"), c.count == 0);
        EXPECT_EQ(Active(kRefresh + "/RefreshCount"), c.count > 0);
        if (c.count > 0) {
            EXPECT_EQ(Count(), std::to_string(c.count));
        }
        EXPECT_EQ(Pref("BackSpaceCount"), 3);  // a refresh video gives no undo
    }
    // The menu's game placed its piece before the refreshes.
    EXPECT_EQ(CellRings(0, 0, "OneRing"), "100");
}

// Once no piece fits, the game is over: the refresh button does nothing, free or not.
TEST_F(OneRingTest, NoRefreshOnceTheGameIsOver) {
    testing_support::Game game = OneRingGame();
    game.rows = {"045 673 452", "673 452 673", "452 673 452"};
    game.tray = {"100", "020", "---"};
    // The small ring fills the last free slot; the middle one fits nowhere.
    PlayOneRing(game, Drag(0, 0, 0, kTray) + "frames 5\n" + Taps(2), "over");
    EXPECT_EQ(Pref("GamePlayerState"), 4);
    EXPECT_EQ(Pref("RecoveryCount"), 5);
    EXPECT_EQ(Pref("OneRing_DragBlock_1_used"), 0);
    EXPECT_EQ(Pref("OneRing_DragBlock_2_used"), 1);
}

TEST_F(OneRingTest, ASavedGameComesBackWithItsRefreshCountAndItsModesBestScore) {
    testing_support::Game game = OneRingGame();
    game.refreshes = 2;
    game.best = 777;
    PlayOneRing(game, "", "saved");
    EXPECT_EQ(Count(), "2");
    EXPECT_EQ(Pref("RecoveryCount"), 2);
    EXPECT_EQ(TextOf(NodeIn(scene, kOneRing + "/TopObj/MaxScoreText")), "777");
}

}  // namespace
