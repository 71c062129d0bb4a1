#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// The OneRing tray refresh through the runner: five free refreshes a game, then one for each
// watched refresh video; its count is stored with the game.
namespace {

using testing_support::NodeIn;
using testing_support::ReadFile;
using testing_support::TextOf;

const std::string kOneRing = "UIRoot/MiddleCanvas/GameOneRingModeUI";
const std::string kRefresh = kOneRing + "/BottomObj/RefreshBtn";
const std::string kTray = kOneRing + "/BottomObj/BlockObj";

class OneRingTest : public testing_support::ClassicRunnerFixture {
  protected:
    static testing_support::Game OneRingGame() {
        testing_support::Game game;
        game.mode = 3;
        game.word = "OneRing";
        game.bestKey = "OneMaxScore";
        game.best = 300;
        return game;
    }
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

TEST_F(OneRingTest, AtNoneLeftTheButtonShowsTheVideoAndAWatchedVideoGivesOneRefresh) {
    // Five free ones, then the sixth tap plays the video.
    PlayOneRing(OneRingGame(), Taps(5), "none");
    EXPECT_EQ(Pref("RecoveryCount"), 0);
    EXPECT_TRUE(Active(kRefresh + "/RefreshVideoImg"));
    EXPECT_FALSE(Active(kRefresh + "/RefreshCount"));

    PlayOneRing(OneRingGame(), Taps(5) + "seconds 3\n" + Taps(1) + "seconds 1\nad reward\n",
                "video");
    EXPECT_EQ(Pref("RecoveryCount"), 1);
    EXPECT_EQ(Count(), "1");
    EXPECT_FALSE(Active(kRefresh + "/RefreshVideoImg"));
    EXPECT_EQ(Pref("BackSpaceCount"), 3);  // a refresh video gives no undo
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
