/*
 * Shows interstitials, rewarded videos and banners through the simulated mediation SDK and checks
 * what the overlay displays, where taps land and which events come out. SetUp leaves an
 * interstitial and a video requested and the event log empty. A test then shows an ad, steps
 * frames, looks nodes up by their path under the overlay and taps them with pointer input. Time
 * passes only through these steps, and a tap uses some too, so the countdown checks depend on how
 * many frames ran before them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "frame/ConfigManager.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "sdk/SampleAdUI.h"
#include "sdk/SimulatedMediationSdk.h"
#include "tests/support/MediationFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/UIButton.h"

// The sample-ad overlay over the UI, with real taps, while the SDK is driven directly.
namespace {

using testing::ElementsAre;

const std::string kOverlay = "/UIRoot/TopCanvas/SampleAdUI";

class SampleAdUITest : public testing_support::UiFixture {
  protected:
    // The order matters: the log listens before the SDK starts, the ad units are loaded before ads
    // are requested, and each wait gives the step before it time to finish. Clearing the log last
    // leaves a test only its own ad's events. No banner is requested here; the banner test does
    // that itself.
    void SetUp() override {
        UiFixture::SetUp();
        ConfigManager::Instance().LoadConfig();
        overlay = sdk::SampleAdUI::Ensure(Ui().TopCanvas());
        ads = &sdk::MediationBinding();
        events.Listen(ads->Events());
        sdk::MediationConfiguration config;
        config.adUnitId = "i";
        ads->InitializeSdk(config);
        ads->LoadBannerPlugin({"b"});
        ads->LoadInterstitialPlugin({"i"});
        ads->LoadRewardedVideoPlugin({"v"});
        Seconds(0.6f);
        ads->RequestInterstitial("i", "", "");
        ads->RequestRewardedVideo("v");
        Seconds(1.6f);
        events.lines.clear();
    }

    // Rounds to whole frames at 64 to the second: 0.6 s gives 38 frames and 5.1 s gives 326.
    void Seconds(float s) { Step(static_cast<int>(s * 64 + 0.5f)); }
    host::Node* At(const std::string& path) { return Scene().Find(kOverlay + "/" + path); }
    // A node that does not exist counts as not shown, the same as an inactive one.
    bool Shown(const std::string& path) {
        host::Node* n = At(path);
        return n && n->ActiveInHierarchy();
    }
    // The node must exist and carry a TextWidget; neither is checked.
    std::string TextAt(const std::string& path) {
        return At(path)->GetComponent<host::TextWidget>()->Text();
    }
    // Takes a point in canvas coordinates and runs one frame of 1/64 s with that single pointer
    // event.
    void Send(host::PointerEvent::Kind kind, host::Vec2 at) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64;
        in.pointers = {{kind, 0, Host().CanvasToScreen(at)}};
        StepInput(in);
    }
    // Down and up go in separate frames, so each tap moves the ad's clock on by 1/32 s.
    void TapAt(host::Vec2 at) {
        Send(host::PointerEvent::Kind::Down, at);
        Send(host::PointerEvent::Kind::Up, at);
    }
    void Tap(const std::string& path) { TapAt(At(path)->WorldRect().Center()); }
    // A game button under the overlay, covering the whole middle canvas.
    int& ButtonUnder() {
        host::Node* n = Ui().MiddleCanvas()->CreateChild("GameButton");
        n->SetAnchors({0, 0}, {1, 1});
        n->SetSizeDelta({0, 0});
        n->AddComponent<host::ImageWidget>();
        auto& b = n->AddComponent<UIButton>();
        b.AddClickListener([this] { ++gameTaps; });
        // A reference to the fixture's counter, so a caller that keeps it sees later taps without
        // asking again.
        return gameTaps;
    }

    sdk::SampleAdUI* overlay = nullptr;
    sdk::MediationSdk* ads = nullptr;
    testing_support::MediationEventLog events;
    int gameTaps = 0;
};

TEST_F(SampleAdUITest, AnInterstitialOffersItsCloseButtonOnlyAfterTheDelayAndTakesEveryTap) {
    ASSERT_NE(overlay, nullptr);
    const int& taps = ButtonUnder();
    EXPECT_FALSE(Shown("Interstitial"));
    ads->ShowInterstitial("i");
    Step();
    ASSERT_TRUE(Shown("Interstitial"));
    EXPECT_EQ(TextAt("Interstitial/Panel/TitleBG/Title"), "Sample ad");
    EXPECT_FALSE(Shown("Interstitial/Panel/Close"));
    EXPECT_EQ(TextAt("Interstitial/Panel/CloseIn/Seconds"), "2");

    // Where the button will be, and anywhere else, the tap meets the ad and nothing under it.
    TapAt(At("Interstitial/Panel/CloseIn")->WorldRect().Center());
    TapAt({0, 400});
    Seconds(1);
    // With the taps' frames, a little over one of the two seconds has gone; what is left, under a
    // second, is shown rounded up as 1.
    EXPECT_EQ(TextAt("Interstitial/Panel/CloseIn/Seconds"), "1");
    EXPECT_TRUE(Shown("Interstitial"));
    EXPECT_EQ(taps, 0);

    Seconds(1);
    ASSERT_TRUE(Shown("Interstitial/Panel/Close"));
    EXPECT_FALSE(Shown("Interstitial/Panel/CloseIn"));
    Tap("Interstitial/Panel/Close");
    Step();
    EXPECT_FALSE(Shown("Interstitial"));
    EXPECT_EQ(taps, 0);
    EXPECT_THAT(events.lines, ElementsAre("InterstitialShown i", "InterstitialDismissed i"));

    // With the ad gone the game takes taps again.
    TapAt({0, 400});
    // The same spot gave nothing while the ad was up, which shows that the ad held those taps back
    // and the button was within reach.
    EXPECT_EQ(taps, 1);
}

TEST_F(SampleAdUITest, AVideoCountsDownAndItsSkipGivesNoReward) {
    ads->ShowRewardedVideo("v");
    Step();
    ASSERT_TRUE(Shown("Video"));
    EXPECT_EQ(TextAt("Video/Panel/TitleBG/Title"), "Sample video");
    Seconds(2.5f);
    // Halfway through a five-second video: about 2.5 s are left, which the count rounds up to 3.
    // The ring's tolerance covers the odd frame stepped before.
    EXPECT_EQ(TextAt("Video/Panel/Seconds"), "3");
    EXPECT_NEAR(At("Video/Panel/Ring")->GetComponent<host::ImageWidget>()->fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(Shown("Video/Panel/Watch"));
    EXPECT_FALSE(Shown("Video/Panel/Close"));
    Tap("Video/Panel/Skip");
    Step();
    EXPECT_FALSE(Shown("Video"));
    // No reward line stands between shown and closed.
    EXPECT_THAT(events.lines, ElementsAre("RewardedVideoShown v", "RewardedVideoClosed v"));
}

TEST_F(SampleAdUITest, AVideoWatchedToItsEndEarnsTheRewardAndCloses) {
    ads->ShowRewardedVideo("v");
    // Just past the video's five seconds, so the end has been reached.
    Seconds(5.1f);
    EXPECT_TRUE(Shown("Video/Panel/RewardEarned"));
    EXPECT_FALSE(Shown("Video/Panel/Watch"));
    EXPECT_FALSE(Shown("Video/Panel/Skip"));
    EXPECT_TRUE(Shown("Video/Panel/RewardIcon"));
    EXPECT_EQ(TextAt("Video/Panel/Seconds"), "");
    ASSERT_TRUE(Shown("Video/Panel/Close"));
    // The reward comes at the video's end, before Close is tapped, so it does not depend on how
    // the ad is closed.
    EXPECT_THAT(events.lines,
                ElementsAre("RewardedVideoShown v", "RewardedVideoReceivedReward v coins 1"));
    Tap("Video/Panel/Close");
    Step();
    EXPECT_FALSE(Shown("Video"));
    EXPECT_EQ(events.lines.back(), "RewardedVideoClosed v");
}

// The app hears of a tap on Close or Skip while the ad is still up, and of none on a background.
TEST_F(SampleAdUITest, ItsButtonsClickBeforeTheAdGoesAndItsBackgroundsNever) {
    std::vector<sdk::SampleAdKind> clicks;
    sdk::SimulatedMediationSdk* mediation = sdk::FindSimulatedMediation();
    ASSERT_NE(mediation, nullptr);
    // The kind is read inside the callback: if the click were told after the ad had gone, the list
    // would not hold the kind of the ad that was tapped.
    overlay->onButtonClick = [&] { clicks.push_back(mediation->AdOnScreen().kind); };
    ads->ShowRewardedVideo("v");
    Step();
    TapAt({0, 400});
    Tap("Video/Panel/Skip");
    ads->ShowInterstitial("i");
    // Long enough for the close button to replace the two-second countdown.
    Seconds(2.1f);
    TapAt({0, 400});
    Tap("Interstitial/Panel/Close");
    EXPECT_FALSE(Shown("Interstitial"));
    // Exactly two entries, so neither tap on a background was told as a click.
    EXPECT_THAT(clicks,
                ElementsAre(sdk::SampleAdKind::RewardedVideo, sdk::SampleAdKind::Interstitial));
}

TEST_F(SampleAdUITest, TheBannerStripFollowsTheBannerAtTheBottomCentre) {
    ads->RequestBanner("b", sdk::BannerPosition::BottomCenter, 320, 50);
    Seconds(1.6f);
    ASSERT_TRUE(Shown("Banner"));
    EXPECT_EQ(TextAt("Banner/Text"), "Sample banner");
    const host::Rect strip = At("Banner")->WorldRect();
    EXPECT_NEAR(strip.Center().x, 0, 0.01f);
    // The canvas has its origin in the middle, so the strip's lower edge at -512 lies on the
    // bottom edge.
    EXPECT_NEAR(strip.min.y, -512, 0.01f);
    EXPECT_NEAR(strip.Size().x, 320, 0.01f);
    EXPECT_NEAR(strip.Size().y, 50, 0.01f);
    ads->ShowBanner("b", false);
    Step();
    EXPECT_FALSE(Shown("Banner"));
    // Shown again without a new request: hiding the banner does not drop it.
    ads->ShowBanner("b", true);
    Step();
    EXPECT_TRUE(Shown("Banner"));
}

TEST_F(SampleAdUITest, TheAdStaysInFrontOfScreensShownWhileItIsUp) {
    ads->ShowInterstitial("i");
    Step();
    Ui().ShowGameUI("ProbeA");
    // The new screen does land last, in front of the ad, so the check after the step proves that
    // the overlay moved itself back.
    EXPECT_EQ(Ui().TopCanvas()->ChildAt(Ui().TopCanvas()->ChildCount() - 1)->Name(), "ProbeA");
    Step();
    EXPECT_EQ(Ui().TopCanvas()->ChildAt(Ui().TopCanvas()->ChildCount() - 1)->Name(),
              sdk::SampleAdUI::NAME);
    // Made once: a second call finds the same overlay.
    EXPECT_EQ(sdk::SampleAdUI::Ensure(Ui().TopCanvas()), overlay);
}

}  // namespace
