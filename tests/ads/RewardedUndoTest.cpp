#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// A Classic undo with none left offers a rewarded video; watching it to the reward gives one undo.
namespace {

using testing_support::TextOf;

class RewardedUndoTest : public testing_support::ClassicRunnerFixture {
  protected:
    // A game with no undos left; a placement shows the undo button (with its video sign), which
    // is tapped, the video answered as `answer` says, and the game saved.
    void UndoWithVideo(const std::string& settings, const std::string& answer) {
        testing_support::Game game;
        game.undos = 0;
        Save(game);
        const std::string script = settings + "data data\nseconds 3\n" + Drag(0, 0, 0) +
                                   "frames 30\ntap /" + testing_support::kScreen +
                                   "/TopObj/RollBackBtn\nframes 2\ndump scene ad.json\n" + answer +
                                   "frames 30\ndump scene play-scene.json\npause\n"
                                   "dump prefs play-prefs.json\n";
        ASSERT_EQ(Run(script, "undo"), 0) << testing_support::ReadFile(dir / "undo.err");
        scene = ReadJson("play-scene.json");
        prefs = ReadJson("play-prefs.json");
    }
};

TEST_F(RewardedUndoTest, AVideoWatchedToItsRewardGivesOneUndo) {
    UndoWithVideo("", "ad reward\n");
    // The sample video was on screen over the board until the script watched it.
    const host::Json video =
        testing_support::NodeIn(ReadJson("ad.json"), "UIRoot/TopCanvas/SampleAdUI/Video");
    EXPECT_TRUE(video.Get("activeInHierarchy").AsBool());
    EXPECT_EQ(Pref("BackSpaceCount"), 1);
    EXPECT_EQ(TextOf(Node("TopObj/RollBackBtn/RollBackCount")), "1");
    EXPECT_TRUE(Node("TopObj/RollBackBtn").Get("activeInHierarchy").AsBool());
}

TEST_F(RewardedUndoTest, ASkippedVideoOrNoAdAtAllGivesNothing) {
    for (const auto& [settings, answer] :
         {std::pair<std::string, std::string>{"", "ad skip\n"}, {"adsetting fillRate 0\n", ""}}) {
        SCOPED_TRACE(settings + answer);
        UndoWithVideo(settings, answer);
        EXPECT_EQ(Pref("BackSpaceCount"), 0);
    }
}

}  // namespace
