/*
 * Runs the ads manager against an SDK object that records the calls made to it and lets each test
 * raise the SDK's events by hand. Initialize hands over the unit ids and networks, the SDK's ready
 * report brings the pools into being, and raised events then reach the pools and the game's
 * callbacks through the listener component. StartPools takes a test to the point where the first
 * requests have gone out. Anything that Initialize or the pools read, such as the unit lists or
 * the group, therefore has to be set before that call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ads/CallBackUnit.h"
#include "ads/MediatedNetworkConfiguration.h"
#include "ads/QV_AdsListener.h"
#include "tests/support/AdsFixture.h"

namespace {

using testing_support::QueueOf;

class QV_AdsManagerTest : public testing_support::AdsFixture {
  protected:
    using Units = std::vector<std::string>;

    // What IncentivizedAdClose was told, in order.
    std::vector<bool> outcomes;
    // Sets the callback on the manager that Ads() returns at that moment, so the loop over video
    // outcomes calls it again after each RestartAds.
    void ListenForOutcomes() {
        Ads().IncentivizedAdClose = [this](bool rewarded) { outcomes.push_back(rewarded); };
    }
};

TEST_F(QV_AdsManagerTest, InitializeStartsTheSdkOnceWithTheGroupsUnitsAndTheActiveNetworks) {
    host::Node& node = Ads().GetNode();
    node.AddComponent<MediatedNetworkConfiguration>().Options = "network-a";
    node.AddComponent<MediatedNetworkConfiguration>().Options = "network-off";
    // Index 1 is the component added second, the one holding "network-off". Disabling it keeps its
    // option out of mediatedNetworks, which is expected to hold "network-a" alone.
    node.GetComponentsInChildren<MediatedNetworkConfiguration>()[1]->SetEnabled(false);
    Ads().LocationAware = true;

    Ads().Initialize();
    // The repeated call must change nothing: the SDK is still started once and the node still
    // carries a single listener, where a second one would handle each event twice.
    Ads().Initialize();
    EXPECT_EQ(Sdk().Count("InitializeSdk"), 1u);
    EXPECT_EQ(Sdk().configuration.adUnitId, Inter());
    EXPECT_EQ(Sdk().configuration.logLevel, "debug");
    EXPECT_EQ(Sdk().configuration.mediatedNetworks, Units{"network-a"});
    EXPECT_TRUE(Sdk().locationSupport);
    EXPECT_EQ(Sdk().bannerPlugin, Units{Banner()});
    EXPECT_EQ(Sdk().interstitialPlugin, Units{Inter()});
    EXPECT_EQ(Sdk().videoPlugin, Units{Video()});
    EXPECT_EQ(node.GetComponentsInChildren<QV_AdsListener>().size(), 1u);
    // One banner, one interstitial and one video unit make three entries, each starting as not
    // loaded and not shown.
    EXPECT_EQ(Ads()._adUnitToLoadedMapping.size(), 3u);
    EXPECT_EQ(Ads()._adUnitToShownMapping.size(), 3u);
    EXPECT_EQ(Ads()._adUnitToLoadedMapping.count(Video()), 1u);
    // Indexing a standard map adds a false entry for a missing key, so this comes after the size
    // checks and could not replace them.
    EXPECT_FALSE(Ads()._adUnitToLoadedMapping[Banner()]);
}

TEST_F(QV_AdsManagerTest, TheGroupChoosesTheUnitsThatAreUsed) {
    // The last case casts 7, which matches none of the three named groups, to show that an unknown
    // value falls back to the Test units.
    const std::pair<AdsUnitsGroup, AdsUnits> cases[] = {
        {AdsUnitsGroup::Android, AdsUnitsSettings::Android()},
        {AdsUnitsGroup::IOS, AdsUnitsSettings::IOS()},
        {AdsUnitsGroup::Test, AdsUnitsSettings::Test()},
        {static_cast<AdsUnitsGroup>(7), AdsUnitsSettings::Test()},
    };
    for (const auto& [group, units] : cases) {
        // Initialize takes effect once per manager, so each group needs a fresh one, with the
        // group set before Initialize reads it.
        RestartAds();
        Ads()._AdsUnitsGroup = group;
        Ads().Initialize();
        EXPECT_EQ(Sdk().configuration.adUnitId, units._interstitialAdUnits[0]);
        EXPECT_EQ(Sdk().bannerPlugin, units._bannerAdUnits);
        EXPECT_EQ(Sdk().videoPlugin, units._rewardedVideoAdUnits);
    }
}

TEST_F(QV_AdsManagerTest, TheBuildsUnitIdsAreDistinct32CharacterLowercaseHex) {
    std::set<std::string> seen;
    // One set spans the three groups and their three lists, so an id shared between, say, an
    // Android banner and an IOS video is caught as well as one repeated within a group.
    for (const AdsUnits& units :
         {AdsUnitsSettings::Android(), AdsUnitsSettings::IOS(), AdsUnitsSettings::Test()}) {
        for (const auto* list :
             {&units._bannerAdUnits, &units._interstitialAdUnits, &units._rewardedVideoAdUnits}) {
            // This has to be an ASSERT, since calling front() on an empty vector is undefined.
            ASSERT_EQ(list->size(), 1u);
            const std::string& id = list->front();
            EXPECT_EQ(id.size(), 32u) << id;
            EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
            EXPECT_TRUE(seen.insert(id).second) << id << " twice";
        }
    }
}

TEST_F(QV_AdsManagerTest, RepeatedAndEmptyUnitIdsAreSkippedWithAWarningAndTheRestIsUsed) {
    AdsUnits& units = Ads().adsUnits_Android;
    // Lists are taken in the order banner, interstitial, video, and an id belongs to the first
    // list that names it. The "b" among the interstitials and the "i" among the videos are dropped
    // as repeats, as is the second "v". What is left is b, i, i2 and v, hence four mapping entries
    // below.
    units._bannerAdUnits = {"b", ""};
    units._interstitialAdUnits = {"i", "b", "i2"};
    units._rewardedVideoAdUnits = {"v", "i", "v"};
    StartPools();
    EXPECT_EQ(Messages(1), (Units{
                               "QV_AdsSDK 广告位id为空，已跳过：_bannerAdUnits[1]",
                               "QV_AdsSDK 广告位id重复，已跳过：b",
                               "QV_AdsSDK 广告位id重复，已跳过：i",
                               "QV_AdsSDK 广告位id重复，已跳过：v",
                           }));
    EXPECT_EQ(Sdk().bannerPlugin, Units{"b"});
    EXPECT_EQ(Sdk().interstitialPlugin, (Units{"i", "i2"}));
    EXPECT_EQ(Sdk().videoPlugin, Units{"v"});
    EXPECT_EQ(Ads()._adUnitToLoadedMapping.size(), 4u);
    // Each pool asks for one unit per tick, so after the first tick "i" is loading while "i2"
    // still waits.
    EXPECT_EQ(Ads().Pool_Inter->Pool_Loading, Units{"i"});
    EXPECT_EQ(Ads().Pool_Inter->Pool_WaitLoad, Units{"i2"});
    EXPECT_EQ(QueueOf(*Ads().Pool_Video, "v"), "loading");
    // With the repeated "v" dropped, the video pool's only unit is loading, so its other two
    // queues must be empty.
    EXPECT_EQ(Ads().Pool_Video->Pool_WaitLoad.size() + Ads().Pool_Video->Pool_Ready.size(), 0u);
}

TEST_F(QV_AdsManagerTest, ShowIncentivizedWithNoReadyVideoMarksTheAdOpenAndShowsNothing) {
    Ads().ShowIncentivized("ClassicRollBack");  // before the pools exist
    EXPECT_TRUE(Ads().isOpenAd);
    EXPECT_EQ(Ads().currentAdscene, "ClassicRollBack");
    // Lowered by hand so that the check after the second call proves that call raised the flag
    // again.
    Ads().isOpenAd = false;
    StartPools();
    Ads().ShowIncentivized("OneRingRefresh");  // the video is still loading
    EXPECT_TRUE(Ads().isOpenAd);
    EXPECT_EQ(Ads().currentAdscene, "OneRingRefresh");
    EXPECT_EQ(Sdk().Count("ShowRewardedVideo"), 0u);
    EXPECT_FALSE(Ads().isVideoReady());
}

TEST_F(QV_AdsManagerTest, ARewardedVideoTellsItsOutcomeAndItsUnitWaitsToBeAskedForAgain) {
    struct Case {
        const char* name;
        std::function<void(sdk::MediationEvents&, const std::string&)> answer;
        std::vector<bool> told;
    };
    // A reward and the closing of the video are reported separately, so a fully watched video
    // tells true and then false. A receiver must act on the true when it comes and must not read
    // the later false as a withdrawn reward. A skipped or broken video tells a single false.
    const Case cases[] = {
        {"watched to the reward",
         [](sdk::MediationEvents& e, const std::string& v) {
             e.RewardedVideoShown.Raise(v);
             e.RewardedVideoReceivedReward.Raise(v, "coins", 1);
             e.RewardedVideoClosed.Raise(v);
         },
         {true, false}},
        {"skipped",
         [](sdk::MediationEvents& e, const std::string& v) {
             e.RewardedVideoShown.Raise(v);
             e.RewardedVideoClosed.Raise(v);
         },
         {false}},
        {"failed to play",
         [](sdk::MediationEvents& e, const std::string& v) {
             e.RewardedVideoFailedToPlay.Raise(v, "broken");
         },
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartAds();
        outcomes.clear();
        ListenForOutcomes();
        StartPools();
        // A loaded event alone is not enough for a video: the pool also asks the SDK whether it
        // can play the unit, so the unit is made playable before the event is raised.
        Sdk().playableVideos = {Video()};
        Sdk().Events().RewardedVideoLoaded.Raise(Video());
        ASSERT_TRUE(Ads().isVideoReady());
        Ads().ShowIncentivized("ClassicRevive");
        EXPECT_EQ(Sdk().Units("ShowRewardedVideo"), Units{Video()});
        EXPECT_TRUE(Ads().isOpenAd);

        c.answer(Sdk().Events(), Video());
        EXPECT_EQ(outcomes, c.told);
        EXPECT_FALSE(Ads().isOpenAd);
        // The unit goes back to waiting, not straight to loading, because only the fetch tick
        // sends requests.
        EXPECT_EQ(QueueOf(*Ads().Pool_Video, Video()), "waiting");
    }
}

TEST_F(QV_AdsManagerTest, TheCallbackSurfaceRoutesEachOutcome) {
    int interstitialClosed = 0;
    ListenForOutcomes();
    Ads().OnInterstitiaClose = [&] { ++interstitialClosed; };
    // Five calls give three outcomes: Complete tells true, Dismiss and Failed tell false, while
    // Show and the banner's Complete reach no one.
    Ads().CallBackAction(ADType::Incentivized, CallBackType::Complete);
    Ads().CallBackAction(ADType::Incentivized, CallBackType::Dismiss);
    Ads().CallBackAction(ADType::Incentivized, CallBackType::Failed);
    Ads().CallBackAction(ADType::Incentivized, CallBackType::Show);
    Ads().CallBackAction(ADType::Banner, CallBackType::Complete);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, false}));

    Ads().isOpenAd = true;
    // Dismissing an interstitial leaves the open flag up; it is down once Show and Loaded have
    // been routed. Three calls run the close handler twice, so that handler is not a plain count
    // of dismissals.
    Ads().CallBackAction(ADType::Interstitial, CallBackType::Dismiss);
    EXPECT_TRUE(Ads().isOpenAd);
    Ads().CallBackAction(ADType::Interstitial, CallBackType::Show);
    Ads().CallBackAction(ADType::Interstitial, CallBackType::Loaded);
    EXPECT_FALSE(Ads().isOpenAd);
    EXPECT_EQ(interstitialClosed, 2);

    CallBackUnit unit;
    // A new unit starts as Incentivized and Complete. The key is the ad type's name followed
    // directly by the callback type's name, so changing either field changes the key.
    EXPECT_EQ(unit._Key(), "IncentivizedComplete");
    unit._AdType = ADType::Native;
    unit._CallBackType = CallBackType::Loaded;
    EXPECT_EQ(unit._Key(), "NativeLoaded");
}

TEST_F(QV_AdsManagerTest, IsAvailableAnswersForFullScreenKindsOnceTheSdkIsUp) {
    EXPECT_TRUE(Ads().CheckPlatform());  // headless is neither Android nor iPhone
    Ads().Initialize();
    // The SDK has been started but nothing has loaded, so the answer is still no.
    EXPECT_FALSE(Ads().IsAvailable(ADType::Interstitial));
    StartPools();
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    EXPECT_TRUE(Ads().IsAvailable(ADType::Interstitial));
    EXPECT_FALSE(Ads().IsAvailable(ADType::Incentivized));
    EXPECT_FALSE(Ads().IsAvailable(ADType::Banner));
    // The interstitial is still in the ready queue here; the answer turns to no purely because the
    // SDK no longer counts as initialized.
    Sdk().initialized = false;
    EXPECT_FALSE(Ads().IsAvailable(ADType::Interstitial));
}

TEST_F(QV_AdsManagerTest, ConsentAndPauseArePassedToTheSdk) {
    Ads().AcceptGdpr();
    EXPECT_TRUE(Sdk().consent);
    Ads().RejectGdpr();
    EXPECT_FALSE(Sdk().consent);
    Ads().SetPrivacy(true);
    EXPECT_TRUE(Logged("QV_AdsSDK True : cancollectinfo = True"));
    Ads().ShowIncentivized("DoubleRevive");
    EXPECT_TRUE(Logged("QV_AdsSDK ShowVideo  True"));
    EXPECT_EQ(Sdk().Count("GrantConsent"), 2u);

    int gdprShown = 0;
    Ads().ShowGDPR();  // nothing set: nothing to run
    Ads()._GDPRCallBack = [&] { ++gdprShown; };
    Ads().ShowGDPR();
    EXPECT_EQ(gdprShown, 1);

    // Each event gets its own frame, so the SDK hears two separate calls in order: true for the
    // pause, then false for the resume.
    for (host::AppEvent e : {host::AppEvent::Pause, host::AppEvent::Resume}) {
        host::FrameInput in;
        in.deltaTime = kFrame;
        in.appEvents = {e};
        StepInput(in);
    }
    const auto pauses = Sdk().CallsTo("OnApplicationPause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_TRUE(pauses[0].flag);
    EXPECT_FALSE(pauses[1].flag);
}

TEST_F(QV_AdsManagerTest, TheListenerHearsTheSdkOnlyWhileEnabled) {
    StartPools();
    QV_AdsListener& listener = *Ads().adsListener;
    EXPECT_EQ(Sdk().Events().InterstitialLoaded.ListenerCount(), 1u);
    listener.SetEnabled(false);
    EXPECT_EQ(Sdk().Events().InterstitialLoaded.ListenerCount(), 0u);
    EXPECT_EQ(Sdk().Events().ConsentDialogShown.ListenerCount(), 0u);
    // Raised while nobody listens, this event is lost rather than kept for later. The unit stays
    // in loading, and the same event has to be raised again once the listener is back.
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    EXPECT_EQ(QueueOf(*Ads().Pool_Inter, Inter()), "loading");
    listener.SetEnabled(true);
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    EXPECT_EQ(QueueOf(*Ads().Pool_Inter, Inter()), "ready");
}

TEST_F(QV_AdsManagerTest, TheConsentDialogIsShownOnceLoadedAndLoadedAgainAfterAFailureIfNeeded) {
    Ads().Initialize();
    Sdk().Events().ConsentDialogLoaded.Raise();
    EXPECT_EQ(Sdk().Count("ShowConsentDialog"), 1u);
    // A failure leads to another load only while the SDK says a dialog should be shown, so this
    // first one is ignored and the second, after the flag is set, is acted on.
    Sdk().Events().ConsentDialogFailed.Raise("offline");
    EXPECT_EQ(Sdk().Count("LoadConsentDialog"), 0u);
    Sdk().shouldShowConsentDialog = true;
    Sdk().Events().ConsentDialogFailed.Raise("offline");
    EXPECT_EQ(Sdk().Count("LoadConsentDialog"), 1u);
}

TEST_F(QV_AdsManagerTest, ASecondReadyReportKeepsOnePairOfPoolsAndOneRequestPerTick) {
    StartPools();
    QV_AdsPool* pool = Ads().Pool_Inter.get();
    // Puts the unit back to waiting so the ticks have something to ask for; a second fetch timer
    // started by the repeated ready report would then show up as a request at the wrong time.
    Sdk().Events().InterstitialFailed.Raise(Inter(), "");
    Sdk().ReportInitialized();
    EXPECT_EQ(Ads().Pool_Inter.get(), pool);
    StepSeconds(10);
    // The tick at 5.1 s moves the unit to loading, and since no answer comes, later ticks find
    // nothing waiting.
    EXPECT_EQ(Sdk().Count("RequestInterstitial"), 2u);  // at 0.1 s and 5.1 s only
    EXPECT_EQ(Sdk().Count("RequestBanner"), 1u);
}

TEST_F(QV_AdsManagerTest, ADestroyedManagerStopsAskingAndListening) {
    StartPools();
    Ads().Destroy();
    // The listener count is read after one more frame has run, by which time the destroyed manager
    // must have let go of the SDK's events.
    Step(1, kFrame);
    EXPECT_EQ(Sdk().Events().InterstitialLoaded.ListenerCount(), 0u);
    StepSeconds(20);
    EXPECT_EQ(Sdk().Count("RequestInterstitial"), 1u);
    EXPECT_EQ(Sdk().Count("RequestRewardedVideo"), 1u);
}

}  // namespace
