#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/SoundManager.h"
#include "host/widgets/ButtonWidget.h"
#include "sdk/SampleAdSettings.h"
#include "sdk/SimulatedMediationSdk.h"
#include "tests/support/GameFixture.h"

// The game's ad door over the simulated SDK, on the real game scene.
namespace {

using Outcomes = std::vector<std::pair<std::string, bool>>;

class GameADManagerTest : public testing_support::GameFixture {
  protected:
    // Start-up, then long enough for the SDK to start and the pools to load one of each.
    void StartWithAdsLoaded() { Step(200); }
    sdk::SimulatedMediationSdk& Sdk() { return *sdk::SimulatedMediation(); }
    sdk::SampleAdKind OnScreen() { return Sdk().AdOnScreen().kind; }
    void Listen() {
        Ads().AddAwardVideoListener([this](const std::string& placement, bool rewarded) {
            outcomes.emplace_back(placement, rewarded);
        });
    }
    Outcomes outcomes;
};

TEST_F(GameADManagerTest, AnInterstitialShowsWhenReadyAndItsCloseBringsNoResumeAdOfItsOwn) {
    StartWithAdsLoaded();
    Ads().ShowInterstitial("Home");
    Step();
    ASSERT_EQ(OnScreen(), sdk::SampleAdKind::Interstitial);
    EXPECT_TRUE(Ads().FullScreenAdUp());
    Step(200);  // past its close delay
    ASSERT_TRUE(Sdk().CloseAd());
    Step(3);
    EXPECT_EQ(OnScreen(), sdk::SampleAdKind::None);
    EXPECT_EQ(Ads().InterstitialRequests(), (std::vector<std::string>{"Home"}));
    // A real return to the app still brings its interstitial.
    SendApp(host::AppEvent::Pause);
    SendApp(host::AppEvent::Resume);
    EXPECT_EQ(Ads().InterstitialRequests(), (std::vector<std::string>{"Home", "BackHome"}));
}

// The sample ad's buttons play the game's click, and none with the sound off.
TEST_F(GameADManagerTest, TheSampleAdsButtonsClickAsTheGamesDo) {
    StartWithAdsLoaded();
    auto closeButton = [this] {
        host::Node* n = Scene().Find("/UIRoot/TopCanvas/SampleAdUI/Interstitial/Panel/Close");
        return n ? n->GetComponent<host::ButtonWidget>() : nullptr;
    };
    auto heard = [this] {
        std::vector<std::string> clips;
        for (const auto& r : Platform().AudioRecords()) clips.push_back(r.clip);
        return clips;
    };
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        SoundManager::Instance()->SetMusicMute(!soundOn);
        Ads().ShowInterstitial("Home");
        Step(200);  // past its close delay
        ASSERT_EQ(OnScreen(), sdk::SampleAdKind::Interstitial);
        ASSERT_NE(closeButton(), nullptr);
        const std::size_t before = heard().size();
        closeButton()->Click();
        EXPECT_EQ(OnScreen(), sdk::SampleAdKind::None);
        if (soundOn) {
            ASSERT_EQ(heard().size(), before + 1);
            EXPECT_EQ(heard().back(), "Jump_UI");
        } else {
            EXPECT_EQ(heard().size(), before);
        }
        Step(200);  // the next interstitial loads
    }
}

// Every game over asks for an interstitial: an evening of games must not grow the record.
TEST_F(GameADManagerTest, OnlyTheLatestRequestsAreKept) {
    Step();
    const std::size_t asked = 3 * GameADManager::kRequestsKept;
    for (std::size_t i = 0; i < asked; ++i) {
        Ads().ShowInterstitial("I" + std::to_string(i));
        Ads().ShowAwardVideo("V" + std::to_string(i));
    }
    for (const auto* requests : {&Ads().InterstitialRequests(), &Ads().AwardVideoRequests()}) {
        ASSERT_EQ(requests->size(), GameADManager::kRequestsKept);
        EXPECT_EQ(requests->back().substr(1), std::to_string(asked - 1));
        EXPECT_EQ(requests->front().substr(1),
                  std::to_string(asked - GameADManager::kRequestsKept));
    }
}

TEST_F(GameADManagerTest, ARewardedVideoReportsTrueThenFalseWhenWatchedAndFalseOnceWhenSkipped) {
    StartWithAdsLoaded();
    Listen();
    ASSERT_TRUE(Ads().HaveRewardState());
    ASSERT_TRUE(Ads().ShowAwardVideo("ClassicRollBack"));
    Step();
    ASSERT_EQ(OnScreen(), sdk::SampleAdKind::RewardedVideo);
    ASSERT_TRUE(Sdk().FinishVideo());
    Step(3);
    EXPECT_EQ(outcomes, (Outcomes{{"ClassicRollBack", true}, {"ClassicRollBack", false}}));

    outcomes.clear();
    Step(400);  // the pool loads the next video
    ASSERT_TRUE(Ads().ShowAwardVideo("DoubleRevive"));
    Step();
    ASSERT_TRUE(Sdk().SkipVideo());
    Step(3);
    EXPECT_EQ(outcomes, (Outcomes{{"DoubleRevive", false}}));
    EXPECT_EQ(Ads().CurEventType(), "DoubleRevive");
}

TEST_F(GameADManagerTest, NoVideoReadyMeansFalseAndNothingToldOrKept) {
    sdk::OverrideSampleAdSetting("fillRate", "0");
    StartWithAdsLoaded();
    Listen();
    EXPECT_FALSE(Ads().HaveRewardState());
    EXPECT_FALSE(Ads().ShowAwardVideo("ClassicRevive"));
    Step(30);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(Ads().CurEventType(), "");
    EXPECT_EQ(OnScreen(), sdk::SampleAdKind::None);
}

TEST_F(GameADManagerTest, AListenerAddedTwiceHearsTwiceAndRemovingDropsOneRegistration) {
    StartWithAdsLoaded();
    Listen();
    Listen();
    Ads().RewardVideoCallBack(true);
    EXPECT_EQ(outcomes.size(), 2u);
    const GameADManager::AwardVideoListener other = [](const std::string&, bool) {};
    Ads().AddAwardVideoListener(other);
    Ads().RemoveAwardVideoListener(other);
    EXPECT_EQ(Ads().AwardVideoListenerCount(), 2u);
}

TEST_F(GameADManagerTest, TheBannerShowsTwentyFiveSecondsThenHidesFive) {
    StartWithAdsLoaded();
    const auto visible = [this] { return !Sdk().VisibleBanners().empty(); };
    Ads().ShowBanner();
    Step(64);
    Ads().ShowBanner();  // a second call within 25 s adds no second hide
    Step(64 * 23);       // 25 s after the first call, less a few frames
    EXPECT_TRUE(visible());
    Step(64 * 2);
    EXPECT_FALSE(visible());
    EXPECT_FALSE(Ads().BannerShown());
    Step(64 * 5 + 4);
    EXPECT_TRUE(visible());
}

TEST_F(GameADManagerTest, TheConsentAnswerReachesTheSdkAndAStoredOneIsPassedOnAtStart) {
    StartWithAdsLoaded();
    EXPECT_FALSE(Sdk().CanCollectPersonalInfo());  // no answer yet: declined
    Ads().AcceptGdpr();
    EXPECT_TRUE(Sdk().CanCollectPersonalInfo());
    Ads().RejectGdpr();
    EXPECT_FALSE(Sdk().CanCollectPersonalInfo());
    Ads().AcceptGdpr();
    // A new start with the answer stored: it is passed on as the ad layer starts.
    const auto answer = Host().Prefs().GetInt("GDPRConsent");
    StartHost();
    Host().Prefs().SetInt("GDPRConsent", answer);
    BuildGameScene(Host());
    Step(2);
    EXPECT_TRUE(sdk::SimulatedMediation()->CanCollectPersonalInfo());
}

TEST_F(GameADManagerTest, TheBackKeyUnderAFullScreenAdIsTheAdsNotTheMenus) {
    StartWithAdsLoaded();
    Ads().ShowInterstitial("Home");
    Step();
    ASSERT_TRUE(Ads().FullScreenAdUp());
    PressBack();
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));
}

}  // namespace
