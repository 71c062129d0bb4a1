/*
 * Checks how the manager takes screens through their life: shown, brought to the front, closed,
 * hidden and destroyed. The probe screens record each call made on them, so the tests compare
 * those lists along with the manager's own answers, the order of the canvas children and the
 * logged messages. Closing keeps the object and its root for the next show, while destroying drops
 * both. A last test uses a real fading screen to see that hiding waits for the animation.
 */
#include <gtest/gtest.h>

#include "frame/Main.h"
#include "frame/MessageCenter.h"
#include "tests/support/UiFixture.h"
#include "ui/UIManager.h"

namespace {

using testing_support::RecordingScreen;
using Strings = std::vector<std::string>;

class UIManagerTest : public testing_support::UiFixture {};

TEST_F(UIManagerTest, SecondShowOnlyBringsTheScreenToTheFront) {
    Ui().ShowGameUI("ProbeA", {std::string("first")});
    Ui().ShowGameUI("ProbeB");
    Ui().ShowGameUI("ProbeA", {std::string("second")});
    // This is the record of the first show alone. The second show of a visible screen calls
    // nothing on it, so "second" never reaches OnShow.
    EXPECT_EQ(Calls("ProbeA"), (Strings{"OnInitialize", "DoShowAnimation", "OnShow first",
                                        "NotificationRegister", "OnRegister"}));
    EXPECT_EQ(Ui().CurrentView_Name(), "ProbeA");
    host::Node* canvas = Ui().TopCanvas();
    // Later children are drawn in front, so the last child is the front screen.
    EXPECT_EQ(canvas->ChildAt(canvas->ChildCount() - 1), Ui().FindRoot("ProbeA"));
}

TEST_F(UIManagerTest, ShowCloseShowInitialisesOnceAndShowsTwice) {
    Ui().ShowGameUI("ProbeA");
    host::Node* root = Ui().FindRoot("ProbeA");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveSelf());
    int closed = 0;
    Ui().CloseGameUI("ProbeA", [&] { ++closed; });
    EXPECT_EQ(closed, 1);  // no closing animation: at once
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(Ui().IsTheUIShowing("ProbeA"));
    Ui().CloseGameUI("ProbeA", [&] { ++closed; });  // not showing: the callback never runs
    EXPECT_EQ(closed, 1);
    Ui().ShowGameUI("ProbeA");
    EXPECT_EQ(Ui().FindRoot("ProbeA"), root);
    EXPECT_EQ(Count("ProbeA", "OnInitialize"), 1);
    EXPECT_EQ(Count("ProbeA", "OnShow "), 2);
    // The first show made calls 0 to 4, so the close starts at index 5. The listeners are removed
    // before OnClose runs.
    EXPECT_EQ(Calls("ProbeA")[5], "NotificationRegister");  // the close asks for the ids again
    EXPECT_EQ(Calls("ProbeA")[6], "OnRemove");
    EXPECT_EQ(Calls("ProbeA")[7], "OnClose");
}

TEST_F(UIManagerTest, ScreenClosingWithAnAnimationStillShowsButHearsNothing) {
    // Gives the probe a closing animation, so a close no longer finishes at once.
    RecordingScreen::closeSeconds = 0.5f;
    Ui().ShowGameUI("ProbeA");
    MessageCenter::Instance().SendNotification(77, {std::string("before")});
    Ui().CloseGameUI("ProbeA");
    // The screen stops listening as soon as the close begins, even though it stays visible until
    // the animation ends.
    MessageCenter::Instance().SendNotification(77, {std::string("during")});
    EXPECT_TRUE(Ui().IsTheUIShowing("ProbeA"));
    Ui().ShowGameUI("ProbeA");  // only brought to the front while it closes
    Step(16, 1.0f / 64);        // 0.25 s
    EXPECT_TRUE(Ui().IsTheUIShowing("ProbeA"));
    // 16 and 20 frames make 0.56 s, just past the 0.5 s close. The show in between neither stops
    // the close nor calls OnShow again.
    Step(20, 1.0f / 64);
    EXPECT_FALSE(Ui().IsTheUIShowing("ProbeA"));
    EXPECT_FALSE(Ui().FindRoot("ProbeA")->ActiveSelf());
    EXPECT_EQ(Count("ProbeA", "Heard before"), 1);
    EXPECT_EQ(Count("ProbeA", "Heard during"), 0);
    EXPECT_EQ(Count("ProbeA", "OnShow "), 1);
}

TEST_F(UIManagerTest, DestroyThenShowBuildsANewObjectAndRoot) {
    Ui().ShowGameUI("ProbeA");
    UIBase* first = Ui().FindScreen("ProbeA");
    // The id is kept instead of the pointer, because the node is gone after the next step and may
    // not be touched then.
    const uint64_t firstRoot = Ui().FindRoot("ProbeA")->Id();
    Ui().DestoryGameUI("ProbeA");
    EXPECT_FALSE(Ui().IsUILoad("ProbeA"));
    EXPECT_FALSE(Ui().IsUIOpened("ProbeA"));
    Step();
    EXPECT_EQ(Scene().FindById(firstRoot), nullptr);
    Ui().ShowGameUI("ProbeA");
    EXPECT_NE(Ui().FindRoot("ProbeA")->Id(), firstRoot);
    EXPECT_EQ(Count("ProbeA", "OnDestory"), 1);
    EXPECT_EQ(Count("ProbeA", "OnInitialize"), 2);
    (void)first;

    Ui().DestoryGameUI("NeverLoaded");
    // Destroying a name that was never loaded only logs this warning.
    EXPECT_EQ(Messages(1), Strings{"The _mViewDic doesn't contain GameObject [ NeverLoaded ]."});
}

TEST_F(UIManagerTest, UnknownNameGivesOneErrorAndChangesNothing) {
    Ui().ShowGameUI("ProbeA");
    Ui().ShowGameUI("NoSuchUI");
    EXPECT_EQ(Messages(2), Strings{"The name of the UIClass [ NoSuchUI ] is not exist"});
    // The error changes neither the list of showing screens nor the current view, so ProbeA stays
    // current.
    EXPECT_EQ(logLines_.back().tag, "Zuq");
    EXPECT_EQ(Ui().ShowingScreens(), Strings{"ProbeA"});
    EXPECT_EQ(Ui().CurrentView_Name(), "ProbeA");
    EXPECT_FALSE(Ui().IsUIOpened("NoSuchUI"));
}

TEST_F(UIManagerTest, MissingTemplateIsReportedAndTriedAgainNextTime) {
    Ui().ShowGameUI("ProbeWithoutTemplate");
    EXPECT_EQ(Messages(2).back(), "The Game view/ui [ ProbeWithoutTemplate ] is not exist");
    // The screen object stays registered although its root could not be made, so the name counts
    // as opened. The next show finds an object without a view and warns about the conflict.
    EXPECT_TRUE(Ui().IsUIOpened("ProbeWithoutTemplate"));
    Ui().ShowGameUI("ProbeWithoutTemplate");
    EXPECT_EQ(Messages(1), Strings{"The conflict in viewDic&uiDic.Skip..."});
}

TEST_F(UIManagerTest, TopScreensStackInShowOrder) {
    Ui().ShowGameUI("ProbeA");
    Ui().ShowGameUI("ProbeB");
    host::Node* canvas = Ui().TopCanvas();
    const auto last = [&] { return canvas->ChildAt(canvas->ChildCount() - 1)->Name(); };
    EXPECT_EQ(last(), "ProbeB");
    Ui().ShowGameUI("ProbeA");
    EXPECT_EQ(last(), "ProbeA");
    // Hit testing follows: the front screen takes the touch.
    EXPECT_EQ(Host().Events().HitTest({0, 0})->Path(), "/UIRoot/TopCanvas/ProbeA/Panel");
}

TEST_F(UIManagerTest, AllOperationsWorkOnACopyOfTheNames) {
    Ui().ShowGameUI("ProbeA");
    Ui().ShowGameUI("ProbeB");
    // Both probes sit on the Top canvas, so closing Bottom must leave the two of them showing.
    Ui().CloseAllGameUIInCanvas(EUICanvas::Bottom);
    EXPECT_EQ(Ui().ShowingViewCount(), 2);
    Ui().CloseAllGameUIInCanvas(EUICanvas::Top);
    EXPECT_EQ(Ui().ShowingViewCount(), 0);
    Ui().ShowGameUI("ProbeA");
    // ProbeA is showing and ProbeB only hidden at this point, which covers both states in one
    // call.
    Ui().DestroyAllGameUI();
    EXPECT_FALSE(Ui().IsUILoad("ProbeA"));
    EXPECT_FALSE(Ui().IsUILoad("ProbeB"));  // hidden ones go too
}

}  // namespace

#include "host/scene/GroupOpacity.h"
#include "ui/UICommonAnimation.h"

namespace {

// Adds only the canvas; the fading comes from UICommonAnimation.
class FadingScreen : public UICommonAnimation {
  public:
    EUICanvas GetUICanvas() override { return EUICanvas::Top; }
};

TEST_F(UIManagerTest, FadingScreenFadesInAndHidesOnlyWhenFadedOut) {
    Ui().Factory().Register("ProbeFade", [] { return std::make_unique<FadingScreen>(); });
    Ui().ShowGameUI("ProbeFade");
    auto* group = Ui().FindRoot("ProbeFade")->GetComponent<host::GroupOpacity>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0);
    // 33 frames are 0.52 s, enough for the whole fade. The close below is split into 16 and 17
    // frames to look at the screen half way, when it must still be showing and partly visible.
    Step(33, 1.0f / 64);
    EXPECT_EQ(group->Alpha(), 1);
    Ui().CloseGameUI("ProbeFade");
    Step(16, 1.0f / 64);
    EXPECT_TRUE(Ui().IsTheUIShowing("ProbeFade"));
    EXPECT_GT(group->Alpha(), 0);
    Step(17, 1.0f / 64);
    EXPECT_FALSE(Ui().IsTheUIShowing("ProbeFade"));
    EXPECT_EQ(group->Alpha(), 0);
}

}  // namespace
