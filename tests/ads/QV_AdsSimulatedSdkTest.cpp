#include <gtest/gtest.h>

#include "ads/QV_AdsManager.h"
#include "sdk/SimulatedMediationSdk.h"
#include "tests/support/HostFixture.h"

namespace {

// The manager over the game's own simulated SDK, as the game runs it; the host is torn down with
// both alive at the end of each test, the SDK's node going first.
class QV_AdsSimulatedSdkTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        Scene().CreateRoot("Main");
        ads = QV_AdsManager::Instance();
        sim = sdk::SimulatedMediation();
        sdk::SampleAdSettings settings;  // fills every request, after 1.5 s
        sim->SetSettings(settings);
        ads->IncentivizedAdClose = [this](bool rewarded) { outcomes.push_back(rewarded); };
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 64), 1.0f / 64); }

    QV_AdsManager* ads = nullptr;
    sdk::SimulatedMediationSdk* sim = nullptr;
    std::vector<bool> outcomes;
};

TEST_F(QV_AdsSimulatedSdkTest, ThePoolsFillAndAWatchedVideoIsRewardedThenClosed) {
    ads->Initialize();
    EXPECT_FALSE(ads->isVideoReady());
    StepSeconds(3);
    ASSERT_TRUE(ads->isInterstitialReady());
    ASSERT_TRUE(ads->isVideoReady());

    ads->ShowIncentivized("ClassicRevive");
    StepSeconds(0.5f);
    ASSERT_EQ(sim->AdOnScreen().kind, sdk::SampleAdKind::RewardedVideo);
    ASSERT_TRUE(sim->FinishVideo());
    StepSeconds(0.5f);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ads->isOpenAd);
    EXPECT_FALSE(ads->isVideoReady());  // shown: waiting to be asked for again
    StepSeconds(7);
    EXPECT_TRUE(ads->isVideoReady());
}

TEST_F(QV_AdsSimulatedSdkTest, ABannerLoadedWhileTheGameWantsNoneStaysOutOfSight) {
    ads->Initialize();
    StepSeconds(3);
    EXPECT_TRUE(sim->VisibleBanners().empty());
    ads->ShowBannerAd();
    StepSeconds(0.1f);
    ASSERT_EQ(sim->VisibleBanners().size(), 1u);
    ads->HideBannerAd();
    StepSeconds(0.1f);
    EXPECT_TRUE(sim->VisibleBanners().empty());
}

}  // namespace
