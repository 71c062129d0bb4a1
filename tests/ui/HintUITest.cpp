/*
 * Checks how hints stack up, expire and get reused, by stepping time in fixed frames and reading
 * the screen's list of visible items. A hint becomes a copy of a template node under BG/Content;
 * it pops in, is marked unused when it starts to leave, and ends up in a pool from which the next
 * hint is taken. The helpers go straight to the open screen, so each test shows a hint before it
 * uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/MessageID.h"
#include "host/widgets/EventSystem.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/UiFixture.h"
#include "ui/HintManager.h"
#include "ui/HintUI.h"

// The hint stack, fed through the hint manager as the game would.
namespace {

// A power of two, so sums of frames stay exact and the time limits below are not blurred by
// rounding.
constexpr float kDt = 1.0f / 64;

class HintUITest : public testing_support::UiFixture {
  protected:
    HintUI& Hints() { return *static_cast<HintUI*>(Ui().FindScreen(HintUI::NAME)); }
    host::Node& Content() { return *Ui().FindRoot(HintUI::NAME)->Find("BG/Content"); }
    static std::string TextOf(const HintItem* item) {
        return item->GetNode().FindChild("info")->GetComponent<host::TextWidget>()->Text();
    }
    std::vector<std::string> Visible() {
        std::vector<std::string> out;
        for (const HintItem* item : Hints().VisibleItems()) out.push_back(TextOf(item));
        return out;
    }
    // Rounds to the nearest whole frame: 0.7 s is 44.8 frames and becomes 45, 0.1 s is 6.4 and
    // becomes 6.
    void Seconds(float s) { Step(static_cast<int>(s / kDt + 0.5f), kDt); }
};

TEST_F(HintUITest, ASixthHintPushesTheFirstOutAndASeventhReusesItsItem) {
    // Only 12 frames pass for all six hints, far less than their three seconds, so the first one
    // leaves because of the limit of five and not by age.
    for (int i = 1; i <= 6; ++i) {
        HintManager::Instance().ShowHint("hint " + std::to_string(i));
        Step(2, kDt);
    }
    EXPECT_EQ(Visible(),
              (std::vector<std::string>{"hint 2", "hint 3", "hint 4", "hint 5", "hint 6"}));
    host::Node* first = Content().ChildAt(1);  // the first copy, after the template
    ASSERT_EQ(TextOf(first->GetComponent<HintItem>()), "hint 1");
    EXPECT_FALSE(first->GetComponent<HintItem>()->IsUsed());  // leaving at once
    Seconds(0.7f);
    // Once the leaving animation is over the node is switched off and pooled, but it stays a child
    // of the list.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Hints().PooledCount(), 1u);

    HintManager::Instance().ShowHint("hint 7");
    EXPECT_EQ(Hints().PooledCount(), 0u);
    EXPECT_EQ(Content().ChildCount(), 7u);  // the template and six copies: nothing new made
    EXPECT_TRUE(first->ActiveSelf());
    // Index 6 is the last of the seven children: the reused node is moved from place 1 to the end,
    // or the new hint would appear above older ones.
    EXPECT_EQ(Content().ChildAt(6), first);  // at the bottom of the list
    EXPECT_EQ(TextOf(first->GetComponent<HintItem>()), "hint 7");
    EXPECT_EQ(Visible(),
              (std::vector<std::string>{"hint 3", "hint 4", "hint 5", "hint 6", "hint 7"}));
}

TEST_F(HintUITest, EachHintPopsInAndLeavesThreeSecondsAfterItWasShown) {
    HintManager::Instance().ShowHint("one");
    Seconds(1.0f);
    const HintItem* one = Hints().VisibleItems().front();
    EXPECT_FLOAT_EQ(one->GetNode().Scale().x, 1);  // popped in within 0.6 s
    HintManager::Instance().ShowHint("two");
    // 64 + 125 frames are about 2.95 s, just short of the limit; the 6 frames of the next step
    // bring it to about 3.05 s.
    Seconds(1.95f);
    EXPECT_TRUE(one->IsUsed());
    Seconds(0.1f);  // 3.05 s after "one"
    EXPECT_FALSE(one->IsUsed());
    EXPECT_TRUE(Hints().VisibleItems().back()->IsUsed());
    Seconds(0.7f);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"two"}));
    Seconds(0.3f);  // 3.05 s after "two"
    // A hint that has timed out stays in the visible list while it animates away, unlike one
    // pushed out by a sixth, which is dropped from the list at once.
    EXPECT_FALSE(Hints().VisibleItems().front()->IsUsed());
    Seconds(0.7f);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(Hints().PooledCount(), 2u);
    EXPECT_TRUE(Ui().IsTheUIShowing(HintUI::NAME));  // the stack itself stays open
}

TEST_F(HintUITest, HintsLetTouchesThroughAndALongTextMakesATallerHint) {
    // Puts a panel under the hints, so that the hit test below has something to find.
    Ui().ShowGameUI("ProbeA");
    HintManager::Instance().ShowHint("short");
    HintManager::Instance().ShowHint(
        "a much longer hint that cannot fit on one line of the stack and so wraps onto more");
    Seconds(1.0f);
    const auto& items = Hints().VisibleItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[1]->GetNode().WorldRect().Size().y, items[0]->GetNode().WorldRect().Size().y);
    // The list stacks them top down without overlap.
    EXPECT_LE(items[1]->GetNode().WorldRect().max.y, items[0]->GetNode().WorldRect().min.y);
    host::Node* hit = Host().Events().HitTest(items[0]->GetNode().WorldRect().Center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "Panel");  // ProbeA's, under the hint
}

TEST_F(HintUITest, AMessageWithoutATextIsReported) {
    HintManager::Instance().ShowHint("first");
    // Sends a number where a text is expected, past the hint manager: no item may appear, and the
    // mistake must be logged.
    MessageCenter::Instance().NotifyObserver(MessageID::UI_GAME_SHOW_HINT, {42});
    EXPECT_EQ(Visible(), (std::vector<std::string>{"first"}));
    ASSERT_FALSE(Messages(1).empty());
    EXPECT_EQ(Messages(1).back(), "HintUI: the message carries no text");
}

}  // namespace
