#include <gtest/gtest.h>

#include <string>

#include "host/core/Vec2.h"
#include "tests/support/ClassicRunnerFixture.h"

// An undo with none left offers a rewarded video; watching it to the reward gives one undo, on
// every board.
namespace {

using testing_support::TextOf;

class RewardedUndoTest : public testing_support::ClassicRunnerFixture {
  protected:
    // A game of `board` with no undos left; a placement shows the undo button (with its video
    // sign), which is tapped, the video answered as `answer` says, and the game saved.
    void UndoWithVideo(const std::string& settings, const std::string& answer,
                       const testing_support::Game& board = {},
                       const std::string& screen = testing_support::kScreen,
                       const std::string& tray = testing_support::kScreen + "/BlockObj",
                       host::Vec2 cell = {-170, 180}) {
        testing_support::Game game = board;
        game.undos = 0;
        Save(game);
        const std::string script = settings + "data data\nseconds 3\n" +
                                   DragTo(0, cell.x, cell.y, tray) + "frames 30\ntap /" + screen +
                                   "/TopObj/RollBackBtn\nframes 2\ndump scene ad.json\n" + answer +
                                   "frames 30\ndump scene play-scene.json\npause\n"
                                   "dump prefs play-prefs.json\n";
        ASSERT_EQ(Run(script, "undo"), 0) << testing_support::ReadFile(dir / "undo.err");
        scene = ReadJson("play-scene.json");
        prefs = ReadJson("play-prefs.json");
    }
};

struct UndoCase {
    const char* name;
    testing_support::Game game;
    std::string screen;
    std::string tray;  // from the screen
    host::Vec2 cell;   // a free cell's centre on the canvas
};

class RewardedUndoEveryBoardTest : public RewardedUndoTest,
                                   public testing::WithParamInterface<UndoCase> {};

TEST_P(RewardedUndoEveryBoardTest, AVideoWatchedToItsRewardGivesOneUndo) {
    const UndoCase& board = GetParam();
    UndoWithVideo("", "ad reward\n", board.game, board.screen, board.screen + board.tray,
                  board.cell);
    // The sample video was on screen over the board until the script watched it.
    const host::Json video =
        testing_support::NodeIn(ReadJson("ad.json"), "UIRoot/TopCanvas/SampleAdUI/Video");
    EXPECT_TRUE(video.Get("activeInHierarchy").AsBool());
    EXPECT_EQ(Pref("BackSpaceCount"), 1);
    const std::string button = board.screen + "/TopObj/RollBackBtn";
    EXPECT_EQ(TextOf(testing_support::NodeIn(scene, button + "/RollBackCount")), "1");
    EXPECT_TRUE(testing_support::NodeIn(scene, button).Get("activeInHierarchy").AsBool());
}

INSTANTIATE_TEST_SUITE_P(
    EveryBoard, RewardedUndoEveryBoardTest,
    testing::Values(UndoCase{"classic", {}, testing_support::kScreen, "/BlockObj", {-170, 180}},
                    UndoCase{"double",
                             testing_support::DoubleGame(),
                             "UIRoot/MiddleCanvas/GameDoubleModeUI",
                             "/BlockObj",
                             {0, 9}},
                    UndoCase{"onering",
                             testing_support::OneRingGame(),
                             "UIRoot/MiddleCanvas/GameOneRingModeUI",
                             "/BottomObj/BlockObj",
                             {-170, 180}}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST_F(RewardedUndoTest, ASkippedVideoOrNoAdAtAllGivesNothing) {
    for (const auto& [settings, answer] :
         {std::pair<std::string, std::string>{"", "ad skip\n"}, {"adsetting fillRate 0\n", ""}}) {
        SCOPED_TRACE(settings + answer);
        UndoWithVideo(settings, answer);
        EXPECT_EQ(Pref("BackSpaceCount"), 0);
    }
}

}  // namespace
