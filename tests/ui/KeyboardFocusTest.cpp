#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/widgets/ButtonWidget.h"
#include "tests/support/GameFixture.h"

// The menu and its dialogs driven by keys: Tab and the arrows move a focus over what a tap could
// reach, Enter presses it, and nothing hidden, greyed out or under a dialog is ever focused.
namespace {

const std::string kMenu = "/UIRoot/BottomCanvas/MenuUI/";

class KeyboardFocusTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Step(1);
        Ui().CloseGameUI("GDPRUI");
        Step(60);
    }
    void Key(int code, int framesAfter = 2) {
        host::FrameInput in;
        in.keys = {{code, true}, {code, false}};
        StepInput(in);
        Step(framesAfter);
    }
    std::string FocusedPath() {
        host::ButtonWidget* focused = Host().Keyboard().Focused();
        return focused ? focused->GetNode().Path() : std::string("none");
    }
    // Every control Tab reaches, going round once from the first key.
    std::set<std::string> TabRound() {
        std::set<std::string> seen;
        Key(host::kKeyTab);
        const std::string first = FocusedPath();
        for (int i = 0; i < 30; ++i) {
            seen.insert(FocusedPath());
            Key(host::kKeyTab);
            if (FocusedPath() == first) break;
        }
        return seen;
    }
};

TEST_F(KeyboardFocusTest, TabGoesRoundWhatATapCouldReachAndEnterPressesIt) {
    const std::set<std::string> seen = TabRound();
    for (const char* control :
         {"MiddleObj/StartGameBtn", "MiddleObj/GameModesBtn", "MiddleObj/GameModeBg/IncBtn",
          "ControlObj/HelpBtn", "ControlObj/StarBtn", "ControlObj/SoundBtn"}) {
        EXPECT_EQ(seen.count(kMenu + control), 1u) << control << " never focused";
    }
    // Greyed out: no game to start over, no page before the first.
    EXPECT_EQ(seen.count(kMenu + "RestBtn"), 0u);
    EXPECT_EQ(seen.count(kMenu + "MiddleObj/GameModeBg/DecBtn"), 0u);
    for (const std::string& path : seen) EXPECT_EQ(path.rfind(kMenu, 0), 0u) << path;

    // The arrows go where they point: down from the mode button to Start, which Enter presses.
    while (FocusedPath() != kMenu + "MiddleObj/GameModesBtn") Key(host::kKeyTab);
    Key(host::kKeyDown);
    ASSERT_EQ(FocusedPath(), kMenu + "MiddleObj/StartGameBtn");
    EXPECT_TRUE(Host().Keyboard().RingShown());
    EXPECT_TRUE(Host().Keyboard().Focused()->FocusShown());  // what the scene dump reports
    Key(host::kKeyEnter, 60);
    EXPECT_TRUE(Ui().IsTheUIShowing("GameClassicModeUI"));
}

TEST_F(KeyboardFocusTest, ADialogKeepsTheFocusAndTheBackKeyStillWorks) {
    Key(host::kKeyTab);
    const std::string onMenu = FocusedPath();
    Key(host::kKeyBack, 40);  // "Leave the game?"
    ASSERT_TRUE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    const std::set<std::string> seen = TabRound();
    const std::string box = "/UIRoot/TopCanvas/HintMessageBoxUI/";
    EXPECT_EQ(seen, (std::set<std::string>{box + "Root/Sure", box + "Root/Cancel"}));
    while (FocusedPath() != box + "Root/Cancel") Key(host::kKeyTab);
    Key(host::kKeySpace, 40);
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    EXPECT_FALSE(Host().HasQuit());
    // Back on the menu, the first key finds a menu control again.
    Key(host::kKeyTab);
    EXPECT_EQ(FocusedPath().rfind(kMenu, 0), 0u) << FocusedPath() << " after " << onMenu;
}

TEST_F(KeyboardFocusTest, ATouchHidesTheRingAndTheNextKeyOnlyShowsIt) {
    Key(host::kKeyTab);
    Key(host::kKeyTab);
    ASSERT_TRUE(Host().Keyboard().RingShown());
    const std::string focused = FocusedPath();
    host::FrameInput touch;
    touch.pointers = {{host::PointerEvent::Kind::Down, 0, {2, 2}}};
    StepInput(touch);
    touch.pointers = {{host::PointerEvent::Kind::Up, 0, {2, 2}}};
    StepInput(touch);
    EXPECT_FALSE(Host().Keyboard().RingShown());
    const std::size_t drawn = Host().Frame({}).items.size();
    Key(host::kKeyEnter);  // shows the ring where it was, presses nothing
    EXPECT_TRUE(Host().Keyboard().RingShown());
    EXPECT_EQ(FocusedPath(), focused);
    EXPECT_TRUE(Ui().IsTheUIShowing("MenuUI"));
    EXPECT_EQ(Host().Frame({}).items.size(), drawn + 4);  // the ring's four sides, on top
}

}  // namespace
