#include <gtest/gtest.h>

#include <string>

#include "tests/support/ClassicRunnerFixture.h"

// Every board mode's saved game through the runner, started from the menu: a game paused and
// started again comes back as it was, and a board left for another mode stays that mode's.
namespace {

using testing_support::Game;
using testing_support::NodeIn;
using testing_support::ReadFile;

const std::string kMenu = "/UIRoot/BottomCanvas/MenuUI/MiddleObj/";

struct ModeCase {
    const char* word;
    const char* screen;
    int page;  // the menu's page of the mode, Classic's is 0
    // A cell's centre on the canvas, and the tray under the screen.
    float x, y;
    const char* tray;
    int center;  // the centre cell's Row and Column
    std::size_t cells;
    Game (*game)();
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.word;
}

Game ParkedDouble() {
    Game game = testing_support::DoubleGame({"... ... 000 ... ...",  //
                                             "... 400 000 000 ...",  //
                                             "000 000 000 000 000",  //
                                             "... 000 000 250 ...",  //
                                             "... ... 000 ... ..."});
    game.tray = {"120", "040", "300"};
    game.score = 41;
    game.combo = 2;
    game.undos = 1;
    game.parked = true;
    return game;
}

Game ParkedOneRing() {
    Game game = testing_support::OneRingGame();
    game.rows = {"400 000 000", "000 000 000", "000 000 253"};
    game.tray = {"123", "040", "300"};
    game.score = 17;
    game.undos = 2;
    game.refreshes = 3;
    game.parked = true;
    return game;
}

class BoardModesResumeTest : public testing_support::ClassicRunnerFixture,
                             public testing::WithParamInterface<ModeCase> {
  protected:
    std::string Screen() const { return std::string("UIRoot/MiddleCanvas/") + GetParam().screen; }
    // From the menu with Classic selected: page on to the mode, then Start.
    static std::string Pages(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "tap " + kMenu + "GameModeBg/IncBtn\nframes 40\n";
        return out;
    }
    static std::string Start() { return "tap " + kMenu + "StartGameBtn\nseconds 2\n"; }
    std::string Move() const {
        return DragTo(0, GetParam().x, GetParam().y, Screen() + "/" + GetParam().tray) +
               "seconds 2\n";
    }
    // The mode's board snapshot in the store: its cells and its tray.
    static std::map<std::string, std::string> GameKeys(const host::Json& prefs, const char* word) {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : prefs.Members()) {
            if (key.rfind(std::string(word) + "_ChessesItem_", 0) == 0 ||
                key.rfind(std::string(word) + "_DragBlock_", 0) == 0) {
                out[key] = value.Dump();
            }
        }
        return out;
    }
    static const char* const kRunningValues[];
};

const char* const BoardModesResumeTest::kRunningValues[] = {
    "GameMode",       "GamePlayerState", "CurrentScore", "CurrentCombo",
    "BackSpaceCount", "RecoveryCount",   "DieCount"};

TEST_P(BoardModesResumeTest, AGamePausedAndStartedAgainComesBackAsItWas) {
    Save(GetParam().game());
    const std::string first = "data data\nframes 40\n" + Pages(GetParam().page) + Start() + Move() +
                              "pause\ndump prefs first.json\nresume\nseconds 1\n" +
                              "dump scene first-scene.json\n";
    ASSERT_EQ(Run(first, "first"), 0) << ReadFile(dir / "first.err");
    // The next start goes straight to the paused game's board.
    const std::string second = "data data\nframes 40\nseconds 1\ndump scene second-scene.json\n" +
                               std::string("pause\ndump prefs second.json\n");
    ASSERT_EQ(Run(second, "second"), 0) << ReadFile(dir / "second.err");

    const host::Json saved = ReadJson("first.json"), again = ReadJson("second.json");
    EXPECT_EQ(saved.Get("GamePlayerState").Get("int").AsInt(), 3);
    for (const char* key : kRunningValues) EXPECT_EQ(again.Get(key), saved.Get(key)) << key;
    const auto keys = GameKeys(saved, GetParam().word);
    EXPECT_GE(keys.size(), GetParam().cells * 3 + 3 * 4);
    EXPECT_EQ(GameKeys(again, GetParam().word), keys);
    // The move's small ring is in the centre cell, and both starts show it alike.
    const std::string centre = std::to_string(GetParam().center);
    EXPECT_EQ(
        saved
            .Get(std::string(GetParam().word) + "_ChessesItem_" + centre + "_" + centre + "_Rings0")
            .Get("int")
            .AsInt(),
        1);
    const host::Json shown = NodeIn(ReadJson("first-scene.json"), Screen() + "/Layout");
    ASSERT_FALSE(shown.IsNull());
    EXPECT_EQ(NodeIn(ReadJson("second-scene.json"), Screen() + "/Layout").Dump(), shown.Dump());
}

TEST_P(BoardModesResumeTest, ABoardLeftForAClassicGameStaysItsModesAndComesBack) {
    Save(GetParam().game());
    // Into the mode and one move; back to the menu, a Classic game of one move; back again.
    const std::string script =
        "data data\nadsetting fillRate 0\nframes 40\n" + Pages(GetParam().page) + Start() + Move() +
        "pause\ndump prefs before.json\nresume\nframes 10\ntap /" + Screen() +
        "/TopObj/BackBtn\nseconds 2\n" + "tap " + kMenu + "GameModeBg/DecBtn\nframes 40\n" +
        std::string(GetParam().page == 2 ? "tap " + kMenu + "GameModeBg/DecBtn\nframes 40\n" : "") +
        Start() + Drag(1, 2, 2) + "seconds 2\ntap /" + testing_support::kScreen +
        "/TopObj/BackBtn\nseconds 2\n" + Pages(GetParam().page) + Start() +
        "dump scene back-scene.json\npause\ndump prefs after.json\n";
    ASSERT_EQ(Run(script, "left"), 0) << ReadFile(dir / "left.err");
    const host::Json before = ReadJson("before.json"), after = ReadJson("after.json");
    EXPECT_EQ(after.Get("GameMode").Get("int").AsInt(), GetParam().game().mode);
    const auto kept = GameKeys(before, GetParam().word);
    EXPECT_GE(kept.size(), GetParam().cells * 3 + 3 * 4);
    for (const auto& [key, value] : GameKeys(after, GetParam().word)) {
        EXPECT_EQ(value, kept.count(key) ? kept.at(key) : "none") << key;
    }
    for (const char* key : kRunningValues) EXPECT_EQ(after.Get(key), before.Get(key)) << key;
    // The Classic game waits under its own word.
    EXPECT_EQ(after.Get("Classic_GamePlayerState").Get("int").AsInt(), 3);
    EXPECT_NE(after.Get("Classic_ChessesItem_2_2_Rings0").Get("int").AsInt() +
                  after.Get("Classic_ChessesItem_2_2_Rings1").Get("int").AsInt() +
                  after.Get("Classic_ChessesItem_2_2_Rings2").Get("int").AsInt(),
              0);
    EXPECT_TRUE(NodeIn(ReadJson("back-scene.json"), Screen()).Get("activeInHierarchy").AsBool());
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardModesResumeTest,
                         testing::Values(ModeCase{"Double", "GameDoubleModeUI", 1, 0, 9, "BlockObj",
                                                  2, 13, &ParkedDouble},
                                         ModeCase{"OneRing", "GameOneRingModeUI", 2, 0, 10,
                                                  "BottomObj/BlockObj", 1, 9, &ParkedOneRing}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.word);
                         });

}  // namespace
