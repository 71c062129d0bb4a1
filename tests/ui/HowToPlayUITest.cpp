#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/CommonFunction.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/GameFixture.h"
#include "ui/HowToPlayUI.h"
#include "ui/UIButton.h"

// The "How to play" screen over the menu, played through real pointer events and the back key.
namespace {

class HowToPlayUITest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Host().Prefs().SetInt("_isOpenGDPR", 1);  // straight to the menu
        Step(60);                                 // the menu has opened
    }
    host::Node* Root() { return Ui().FindRoot("HowToPlayUI"); }
    bool Showing() { return Ui().IsTheUIShowing("HowToPlayUI"); }
    void TapAt(const host::Node* node) {
        ASSERT_NE(node, nullptr);
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(node->WorldRect().Center())}};
            StepInput(in);
        }
    }
    void Tap(const std::string& path) {
        ASSERT_NE(Root(), nullptr);
        TapAt(Root()->Find(path));
    }
    void OpenFromTheMenu() {
        TapAt(Ui().FindRoot("MenuUI")->Find("ControlObj/HelpBtn"));
        Step(2);
        ASSERT_TRUE(Showing());
    }
    std::string TextAt(const std::string& path) {
        return Root()->Find(path)->GetComponent<host::TextWidget>()->Text();
    }
    // The steps on show, by name.
    std::vector<std::string> StepsShown() {
        std::vector<std::string> shown;
        const host::Node* steps = Root()->Find("Steps");
        for (std::size_t i = 0; i < steps->ChildCount(); ++i) {
            if (steps->ChildAt(i)->ActiveSelf()) shown.push_back(steps->ChildAt(i)->Name());
        }
        return shown;
    }
    bool Clickable(const std::string& path) {
        return Root()->Find(path)->GetComponent<UIButton>()->interactable;
    }
    using Places = std::map<std::string, std::pair<host::Vec2, host::Vec2>>;
    // Where every node of the pictures is and how big it is drawn.
    Places Pictures() {
        Places at;
        const auto walk = [&](const auto& self, const host::Node& node) -> void {
            at[node.Path()] = {node.AnchoredPosition(), node.Scale()};
            for (std::size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.ChildAt(i));
        };
        walk(walk, *Root()->Find("Steps"));
        return at;
    }
    // The nodes of the pictures that moved or changed size since `before`.
    std::vector<std::string> ChangedSince(const Places& before) {
        std::vector<std::string> changed;
        for (const auto& [path, place] : Pictures()) {
            const auto it = before.find(path);
            if (it == before.end() || it->second != place) changed.push_back(path);
        }
        return changed;
    }
    host::Vec2 PieceAt() { return Root()->Find("Steps/Step1/Picture/Piece")->AnchoredPosition(); }
};

// Opened by the menu's help button; its close button and the back key both close it and leave
// a menu that still answers.
TEST_F(HowToPlayUITest, TheHelpButtonOpensItAndCloseOrBackReturnsToTheMenu) {
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        OpenFromTheMenu();
        EXPECT_EQ(StepsShown(), std::vector<std::string>{"Step1"});
        EXPECT_EQ(TextAt("PageTxt"), "1 / 5");
        if (byBackKey) {
            PressBack();
        } else {
            Tap("CloseBtn");
        }
        Step(2);
        EXPECT_FALSE(Showing());
        EXPECT_TRUE(Ui().IsTheUIShowing("MenuUI"));
        EXPECT_EQ(Current(), States().FindState("MenuState"));
        EXPECT_TRUE(Ui().FindRoot("HintMessageBoxUI") == nullptr ||
                    !Ui().IsTheUIShowing("HintMessageBoxUI"))
            << "the back key went on to the exit question";
    }
    // The menu under it works: Start opens the selected mode.
    TapAt(Ui().FindRoot("MenuUI")->Find("MiddleObj/StartGameBtn"));
    Step(60);
    ASSERT_EQ(Current(), States().FindState("GameState"));
    // Shown over a game (as a script may), the back key closes the help and keeps the game.
    Ui().ShowGameUI("HowToPlayUI", {});
    Step(2);
    PressBack();
    Step(2);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Current(), States().FindState("GameState"));
    EXPECT_TRUE(Ui().IsTheUIShowing("GameClassicModeUI"));
}

TEST_F(HowToPlayUITest, TheArrowsPageThroughTheStepsAndStopAtTheEnds) {
    OpenFromTheMenu();
    EXPECT_FALSE(Clickable("PrevBtn"));
    for (int page = 2; page <= 6; ++page) {
        Tap("NextBtn");
        const int shown = std::min(page, 5);
        EXPECT_EQ(StepsShown(), std::vector<std::string>{"Step" + std::to_string(shown)});
        EXPECT_EQ(TextAt("PageTxt"), std::to_string(shown) + " / 5");
    }
    EXPECT_FALSE(Clickable("NextBtn"));
    EXPECT_TRUE(Clickable("PrevBtn"));
    Tap("PrevBtn");
    EXPECT_EQ(StepsShown(), std::vector<std::string>{"Step4"});
    // Closed on a later step, it opens on the first again.
    PressBack();
    Step(2);
    OpenFromTheMenu();
    EXPECT_EQ(StepsShown(), std::vector<std::string>{"Step1"});
    EXPECT_TRUE(Clickable("NextBtn"));
}

// The step on show moves; closed in the middle of a move nothing in it moves on, and opened
// again it starts from its first picture. Destroyed in the middle of one, nothing breaks.
TEST_F(HowToPlayUITest, ThePicturesMoveAndStopWithTheScreen) {
    OpenFromTheMenu();
    const host::Vec2 tray = PieceAt();
    Step(50);  // the piece is on its way to the middle cell
    EXPECT_GT(PieceAt().y, tray.y + 10);
    EXPECT_EQ(Root()->Find("Steps/Step1/Picture/Piece")->ActiveSelf(), true);

    PressBack();
    Step(1);
    ASSERT_FALSE(Showing());
    const auto closed = Pictures();
    Step(200);
    EXPECT_EQ(ChangedSince(closed), std::vector<std::string>{}) << "tweens of the closed screen";

    OpenFromTheMenu();
    EXPECT_EQ(PieceAt(), tray);
    Step(50);
    EXPECT_GT(PieceAt().y, tray.y + 10);

    // On the combo step, in the middle of its second move.
    for (int i = 0; i < 3; ++i) Tap("NextBtn");
    ASSERT_EQ(StepsShown(), std::vector<std::string>{"Step4"});
    Step(150);
    Ui().DestoryGameUI("HowToPlayUI");
    Step(120);
    EXPECT_EQ(Root(), nullptr);
    OpenFromTheMenu();
    EXPECT_EQ(PieceAt(), tray);
    EXPECT_EQ(Messages(2), std::vector<std::string>{});
}

// Every text in the player's language, from the string tables.
TEST_F(HowToPlayUITest, TheTextsAreInThePlayersLanguage) {
    const std::pair<host::SystemLanguage, EAppLanguage> cases[] = {
        {host::SystemLanguage::English, EAppLanguage::English},
        {host::SystemLanguage::ChineseSimplified, EAppLanguage::Chinese},
    };
    for (const auto& [system, language] : cases) {
        SCOPED_TRACE(static_cast<int>(language));
        platformSettings.language = system;
        StartHost(platformSettings);
        BuildGameScene(Host());
        Host().Prefs().SetInt("_isOpenGDPR", 1);
        Step(60);
        OpenFromTheMenu();
        EXPECT_EQ(TextAt("Title/Text"), CommonFunction::GetConstString(60, language));
        for (int step = 1; step <= 5; ++step) {
            EXPECT_EQ(TextAt("Steps/Step" + std::to_string(step) + "/Text"),
                      CommonFunction::GetConstString(60 + step, language));
        }
        EXPECT_EQ(TextAt("Steps/Step5/Picture/UndoLabel"),
                  CommonFunction::GetConstString(4, language));
    }
}

}  // namespace
