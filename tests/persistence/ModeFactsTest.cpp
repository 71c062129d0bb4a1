// The mode table against the game: a row per mode, each fact checked where a screen or a save
// uses it.
#include <gtest/gtest.h>

#include <string>

#include "board/CommonFunction.h"
#include "frame/GameState.h"
#include "host/scene/Node.h"
#include "host/widgets/TextWidget.h"
#include "modes/BoardModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "persistence/ModeFacts.h"
#include "tests/support/GameFixture.h"
#include "ui/UIExtensions_PageView.h"

namespace {

struct FactsCase {
    GameMode mode;
    // What the player and the command line see, and the placement the ad network is told of.
    const char* startName;
    const char* englishName;
    const char* backPlacement;
};

class ModeFactsTest : public testing_support::GameFixture,
                      public testing::WithParamInterface<FactsCase> {
  protected:
    const ModeFacts& Facts() {
        const ModeFacts* facts = ModeFacts::Find(GetParam().mode);
        EXPECT_NE(facts, nullptr);
        return facts ? *facts : kModeFacts[0];
    }
    UIExtensions_PageView* Pages() {
        host::Node* node =
            Scene().Find("/UIRoot/BottomCanvas/MenuUI/MiddleObj/GameModeBg/PageView");
        return node ? node->GetComponent<UIExtensions_PageView>() : nullptr;
    }
    std::string MenuBest() {
        host::Node* node = Scene().Find("/UIRoot/BottomCanvas/MenuUI/ScoreImg/MaxScoreTxt");
        return node ? node->GetComponent<host::TextWidget>()->Text() : "";
    }
    int PageWarnings() {
        int n = 0;
        for (const auto& line : Messages()) n += line.find("页码不存在") != std::string::npos;
        return n;
    }
};

TEST_P(ModeFactsTest, EachFactIsWhatTheScreensAndTheSavesUse) {
    const ModeFacts& facts = Facts();
    const GameMode mode = GetParam().mode;
    EXPECT_EQ(facts.mode, mode);
    EXPECT_STREQ(facts.startName, GetParam().startName);
    EXPECT_EQ(ModeFacts::FindByStartName(GetParam().startName), &facts);

    // Its best-score key is the one the player data reads for it.
    for (const ModeFacts& any : kModeFacts) {
        Host().Prefs().SetInt(any.bestKey, 10 + static_cast<int>(any.mode));
    }
    Data().LoadData();
    const int best = 10 + static_cast<int>(mode);
    EXPECT_EQ(Data().GetMaxScore(mode), best);

    // The start name opens the screen of that name, which plays this mode.
    Step(1);
    Ui().CloseGameUI("GDPRUI");
    EXPECT_EQ(CommonFunction::GetModeNameByType(mode, EAppLanguage::English),
              GetParam().englishName);
    std::string error;
    ASSERT_TRUE(StartGameInMode(facts.startName, error)) << error;
    Step(40);
    EXPECT_EQ(Current(), States().FindState(GameState::StateName()));
    EXPECT_TRUE(Ui().IsTheUIShowing(facts.screen));
    EXPECT_EQ(Data().GetGameMode(), mode);
    auto* board = Ui().FindScreenAs<BoardModeUI>(facts.screen);
    auto* trial = Ui().FindScreenAs<GameTimeModeUI>(facts.screen);
    ASSERT_TRUE(board || trial);
    if (board) {
        EXPECT_EQ(board->Settings().mode, mode);
    }

    // Its back button asks for its placement and leaves for the menu.
    const std::size_t asked = Ads().InterstitialRequests().size();
    if (board) board->BtnEvnt_BackBtn();
    if (trial) trial->BtnEvnt_BackBtn();
    Step(40);
    ASSERT_EQ(Ads().InterstitialRequests().size(), asked + 1);
    EXPECT_EQ(Ads().InterstitialRequests().back(), GetParam().backPlacement);
    EXPECT_EQ(Current(), States().FindState("MenuState"));

    // The menu stands on its page, which exists, showing its best.
    UIExtensions_PageView* pages = Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->CurrentPage(), facts.menuPage);
    EXPECT_LT(facts.menuPage, static_cast<int>(pages->Boundaries().size()));
    EXPECT_EQ(PageWarnings(), 0);
    EXPECT_EQ(Data().GetGameMode(), mode);
    EXPECT_EQ(MenuBest(), std::to_string(best));

    // Its word starts the keys of its board (the trial saves none) and of its game put aside.
    const std::string word = facts.word;
    Data().SetGameMode(mode);
    SendApp(host::AppEvent::Pause);
    EXPECT_EQ(Host().Prefs().HasKey(word + "_DragBlock_0_used"), board != nullptr);
    Data().SetCurrentScore(4321);
    Data().SetGameMode(mode == GameMode::Double ? GameMode::OneRing : GameMode::Double);
    EXPECT_EQ(Host().Prefs().GetInt(word + "_CurrentScore"), 4321);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ModeFactsTest,
    testing::Values(FactsCase{GameMode::Classic, "classic", "Classic", "CloseClassicMode"},
                    FactsCase{GameMode::Double, "double", "Double", "BackHome"},
                    FactsCase{GameMode::OneRing, "onering", "One Ring", "BackHome"},
                    FactsCase{GameMode::Time, "time", "Time Trial", "BackHome"}),
    [](const testing::TestParamInfo<FactsCase>& info) {
        return std::string(info.param.startName);
    });

// A value outside the four modes is played on Classic's board, under a word of its own.
TEST(ModeFactsLookupTest, AnUnknownModeHasNoRowAndIsPlayedOnClassicsBoard) {
    for (const int value : {0, 5, 42}) {
        const auto mode = static_cast<GameMode>(value);
        EXPECT_EQ(ModeFacts::Find(mode), nullptr) << value;
        EXPECT_EQ(&ModeFacts::BoardOf(mode), ModeFacts::Find(GameMode::Classic)) << value;
    }
    EXPECT_EQ(ModeFacts::FindByStartName("classic2"), nullptr);
    EXPECT_EQ(ModeFacts::FindByMenuPage(ModeFacts::kNoMenuPage), nullptr);
}

}  // namespace
