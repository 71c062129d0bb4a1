/*
 * Follows ad units through the three queues of a pool: waiting, loading and ready. A fetch tick,
 * first 0.1 s after the SDK reports ready and then every 5 s, moves one waiting unit to loading
 * and requests it. A loaded event moves a unit to ready, while a failure, an expiry, an
 * interstitial being shown or a video being closed sends it back to waiting. Time moves only when
 * a test steps it, so request times can be checked to within a frame. The last test mixes all of
 * these at random and checks that no unit is lost or queued twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/support/AdsFixture.h"

namespace {

using testing_support::QueueOf;

class QV_AdsPoolTest : public testing_support::AdsFixture {
  protected:
    using Units = std::vector<std::string>;

    // The two kinds of pool, as the SDK talks to them.
    struct Kind {
        const char* name;
        const char* request;
        // The pool and the unit are looked up through the manager on each call, because RestartAds
        // replaces the manager and a reference kept from before it would no longer be good.
        std::function<QV_AdsPool&(QV_AdsManager&)> pool;
        std::function<std::string(QV_AdsManager&)> unit;
        std::function<void(sdk::MediationEvents&, const std::string&)> loaded, failed;
    };
    static std::vector<Kind> Kinds() {
        return {
            {"interstitial", "RequestInterstitial",
             [](QV_AdsManager& m) -> QV_AdsPool& { return *m.Pool_Inter; },
             [](QV_AdsManager& m) { return m._currentAdsUnits()._interstitialAdUnits[0]; },
             [](sdk::MediationEvents& e, const std::string& u) { e.InterstitialLoaded.Raise(u); },
             [](sdk::MediationEvents& e, const std::string& u) {
                 e.InterstitialFailed.Raise(u, "no fill");
             }},
            {"rewarded video", "RequestRewardedVideo",
             [](QV_AdsManager& m) -> QV_AdsPool& { return *m.Pool_Video; },
             [](QV_AdsManager& m) { return m._currentAdsUnits()._rewardedVideoAdUnits[0]; },
             [](sdk::MediationEvents& e, const std::string& u) { e.RewardedVideoLoaded.Raise(u); },
             [](sdk::MediationEvents& e, const std::string& u) {
                 e.RewardedVideoFailed.Raise(u, "no fill");
             }},
        };
    }
};

TEST_F(QV_AdsPoolTest,
       AnInterstitialIsAskedFor0_1sAfterTheSdkIsReadyAndAgainAtTheTickAfterItShows) {
    Ads().Initialize();
    // These frames separate Initialize from the ready report, so the test can tell that the 0.1 s
    // runs from the report.
    Step(3, kFrame);
    const float ready = Now();
    Sdk().ReportInitialized();
    // 0.09375 s stops just short of 0.1 s, and the next 0.03125 s brings the total to 0.125 s,
    // just past it. Both are exact binary fractions, so no rounding error builds up around the
    // boundary.
    StepSeconds(0.09375f);
    EXPECT_EQ(Sdk().Count("RequestInterstitial"), 0u);
    StepSeconds(0.03125f);
    auto requests = Sdk().CallsTo("RequestInterstitial");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].unit, Inter());
    EXPECT_GE(requests[0].time, ready + 0.1f);
    // The request must fall on the first frame at or after the 0.1 s mark, which leaves a window
    // of less than one frame.
    EXPECT_LT(requests[0].time, ready + 0.1f + kFrame);

    QV_AdsPool& pool = *Ads().Pool_Inter;
    EXPECT_EQ(QueueOf(pool, Inter()), "loading");
    EXPECT_FALSE(Ads().isInterstitialReady());
    StepSeconds(1);
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    EXPECT_TRUE(Ads().isInterstitialReady());

    Ads().ShowInterstitial("Home");
    EXPECT_EQ(Sdk().Units("ShowInterstitial"), Units{Inter()});
    EXPECT_TRUE(Ads().isOpenAd);
    EXPECT_EQ(Ads().currentAdscene, "Home");
    EXPECT_EQ(QueueOf(pool, Inter()), "ready");  // until the SDK says it is up
    StepSeconds(1);
    // Shown is what moves the unit on and lowers the open flag; asking for the ad to be shown only
    // raised the flag.
    Sdk().Events().InterstitialShown.Raise(Inter());
    EXPECT_FALSE(Ads().isOpenAd);
    EXPECT_FALSE(Ads().isInterstitialReady());
    EXPECT_EQ(QueueOf(pool, Inter()), "waiting");

    // The ticks keep their own rhythm and do not restart when an ad is shown. The ad comes up
    // about 2 s after the first request, so the second follows about 3 s later, at 5 s from the
    // first and well within this step.
    StepSeconds(5);
    requests = Sdk().CallsTo("RequestInterstitial");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[1].time - requests[0].time, 5.0f, kFrame);  // the next tick, not later
    EXPECT_EQ(QueueOf(pool, Inter()), "loading");
}

TEST_F(QV_AdsPoolTest, AFailedUnitIsAskedForAgainAtTheNextTickWhetherItWasLoadingOrReady) {
    // Both pools are held to the same rules, each on a fresh manager so that request counts and
    // tick times start over.
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        RestartAds();
        StartPools();
        const std::string unit = kind.unit(Ads());
        QV_AdsPool& pool = kind.pool(Ads());
        ASSERT_EQ(QueueOf(pool, unit), "loading");
        const float first = Sdk().CallsTo(kind.request).at(0).time;

        kind.failed(Sdk().Events(), unit);
        EXPECT_EQ(QueueOf(pool, unit), "waiting");
        StepSeconds(5);
        auto requests = Sdk().CallsTo(kind.request);
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_NEAR(requests[1].time - first, 5.0f, kFrame);

        kind.loaded(Sdk().Events(), unit);
        EXPECT_EQ(QueueOf(pool, unit), "ready");
        kind.failed(Sdk().Events(), unit);  // a ready unit can fail too
        EXPECT_EQ(QueueOf(pool, unit), "waiting");
        // If the second failure queued the unit again, it would sit in two places and a later tick
        // would request it twice.
        kind.failed(Sdk().Events(), unit);  // and a waiting one stays where it is
        EXPECT_EQ(QueueOf(pool, unit), "waiting");
        StepSeconds(5);
        // Three ticks, about 0 s, 5 s and 10 s after the first request, give three requests, so
        // the repeated failure added none.
        EXPECT_EQ(Sdk().Count(kind.request), 3u);
        EXPECT_EQ(QueueOf(pool, unit), "loading");
    }
}

TEST_F(QV_AdsPoolTest, TheFetchTickAsksForOneUnitAtATimeInOrder) {
    // With no answers from the SDK, a1 is asked for at the first tick, a2 5 s later and a3 5 s
    // after that. A tick does not wait for earlier units to finish loading, so all three end up in
    // loading together.
    Ads().adsUnits_Android._interstitialAdUnits = {"a1", "a2", "a3"};
    StartPools();
    EXPECT_EQ(Sdk().Units("RequestInterstitial"), Units{"a1"});
    StepSeconds(5);
    EXPECT_EQ(Sdk().Units("RequestInterstitial"), (Units{"a1", "a2"}));
    StepSeconds(10);
    EXPECT_EQ(Sdk().Units("RequestInterstitial"), (Units{"a1", "a2", "a3"}));
    EXPECT_EQ(Ads().Pool_Inter->Pool_Loading, (Units{"a1", "a2", "a3"}));
    StepSeconds(10);  // nothing left to ask for
    EXPECT_EQ(Sdk().Count("RequestInterstitial"), 3u);
}

TEST_F(QV_AdsPoolTest, AReadyVideoTheSdkCanNoLongerPlayGoesBackToWaitingWithAWarning) {
    Ads().adsUnits_Android._rewardedVideoAdUnits = {"v1", "v2", "v3"};
    StartPools();
    // One unit per tick: v1 was asked for in StartPools, v2 follows after 5 s and v3 after 10 s.
    StepSeconds(10);  // all three asked for
    for (const char* v : {"v1", "v2", "v3"}) Sdk().Events().RewardedVideoLoaded.Raise(v);
    QV_AdsPool& pool = *Ads().Pool_Video;
    ASSERT_EQ(pool.Pool_Ready, (Units{"v1", "v2", "v3"}));

    Sdk().playableVideos = {"v2", "v3"};
    // Asking whether a video is ready is not a plain read. The SDK is asked about the queued
    // units, and v1, which it can no longer play, is moved back to waiting with a warning before
    // the answer is given.
    EXPECT_TRUE(Ads().isVideoReady());
    EXPECT_EQ(pool.Pool_Ready, (Units{"v2", "v3"}));
    EXPECT_EQ(pool.Pool_WaitLoad, Units{"v1"});
    EXPECT_EQ(Messages(1),
              (Units{"QV_AdsSDK 就绪广告未展示改变状态为未就绪，重新放回带加载队列：v1"}));

    // Closing one video sends every other ready one the SDK can no longer play back as well.
    Ads().ShowIncentivized("ClassicRevive");
    // The ready queue is used from the front, and v1 has left it, so v2 is the one shown.
    EXPECT_EQ(Sdk().Units("ShowRewardedVideo"), Units{"v2"});
    Sdk().playableVideos = {"v2"};
    // v2 goes back because it was closed, even though the SDK could still play it, and v3 goes
    // back because it is no longer playable. They join behind v1, which keeps the order in which
    // units will be requested.
    Sdk().Events().RewardedVideoClosed.Raise("v2");
    EXPECT_TRUE(pool.Pool_Ready.empty());
    EXPECT_EQ(pool.Pool_WaitLoad, (Units{"v1", "v2", "v3"}));

    Sdk().playableVideos.clear();
    EXPECT_FALSE(Ads().isVideoReady());
}

TEST_F(QV_AdsPoolTest, AUnitThatLoadsWhileStillWaitingIsReadyOnlyIfItsOwnKindOfAdIsThere) {
    Ads().Initialize();
    // Without a step after this, no tick has run and the units are still in waiting, so the events
    // below reach units that were never requested.
    Sdk().ReportInitialized();  // the first tick is still 0.1 s away
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    EXPECT_EQ(QueueOf(*Ads().Pool_Inter, Inter()), "ready");
    EXPECT_TRUE(Sdk().hasRewardedVideoAsked.empty());  // no video question for an interstitial

    Sdk().Events().RewardedVideoLoaded.Raise(Video());
    // The SDK was asked once about this video and said it could not play it, so the loaded event
    // alone does not move it. The same event succeeds below once the unit is playable.
    EXPECT_EQ(QueueOf(*Ads().Pool_Video, Video()), "waiting");
    EXPECT_EQ(Sdk().hasRewardedVideoAsked, Units{Video()});
    Sdk().playableVideos = {Video()};
    Sdk().Events().RewardedVideoLoaded.Raise(Video());
    EXPECT_EQ(QueueOf(*Ads().Pool_Video, Video()), "ready");

    // 0.125 s carries the pools past their first tick at 0.1 s. Both units are already ready, so
    // that tick must send nothing.
    StepSeconds(0.125f);  // neither pool has anything left to ask for
    EXPECT_EQ(Sdk().Count("RequestInterstitial") + Sdk().Count("RequestRewardedVideo"), 0u);
}

TEST_F(QV_AdsPoolTest, AnExpiredInterstitialIsAskedForAgainInsteadOfStayingReady) {
    StartPools();
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    ASSERT_TRUE(Ads().isInterstitialReady());
    Sdk().Events().InterstitialExpired.Raise(Inter());
    EXPECT_FALSE(Ads().isInterstitialReady());
    EXPECT_EQ(QueueOf(*Ads().Pool_Inter, Inter()), "waiting");
    // With the only unit back in waiting, the call must not reach the SDK with an expired ad.
    Ads().ShowInterstitial("GameOver");
    EXPECT_EQ(Sdk().Count("ShowInterstitial"), 0u);
    StepSeconds(5);
    EXPECT_EQ(Sdk().Count("RequestInterstitial"), 2u);
}

TEST_F(QV_AdsPoolTest, EventsForUnknownUnitsTwiceOrOutOfOrderKeepEveryUnitInOneQueue) {
    // The rules a reader can check: a loaded unit the pool never had joins the ready queue...
    StartPools();
    QV_AdsPool& inter = *Ads().Pool_Inter;
    Sdk().Events().InterstitialLoaded.Raise("stranger");
    EXPECT_EQ(QueueOf(inter, "stranger"), "ready");
    // ... failures and shows of units it does not have change nothing...
    Sdk().Events().InterstitialFailed.Raise("nobody", "");
    Sdk().Events().InterstitialShown.Raise("nobody");
    Sdk().Events().RewardedVideoClosed.Raise("nobody");
    EXPECT_EQ(QueueOf(inter, "nobody"), "");
    EXPECT_EQ(QueueOf(*Ads().Pool_Video, "nobody"), "");
    // ... a second load or show of the same unit moves it no further.
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    Sdk().Events().InterstitialLoaded.Raise(Inter());
    // The stranger arrived first and stays in front. The unit loaded twice appears once, and being
    // shown twice likewise puts it into waiting once.
    EXPECT_EQ(inter.Pool_Ready, (Units{"stranger", Inter()}));
    Sdk().Events().InterstitialShown.Raise(Inter());
    Sdk().Events().InterstitialShown.Raise(Inter());
    EXPECT_EQ(inter.Pool_WaitLoad, Units{Inter()});

    // Then a long run of every event in any order, for known and unknown units, with fetch
    // ticks between: after each one every known unit is in exactly one queue of its pool.
    RestartAds();
    // The lists are replaced between RestartAds and StartPools, since the pools take their units
    // when they start.
    Ads().adsUnits_Android._interstitialAdUnits = {"i1", "i2"};
    Ads().adsUnits_Android._rewardedVideoAdUnits = {"v1", "v2"};
    StartPools();
    const Units units = {"i1", "i2", "v1", "v2", "x"};
    // A fixed seed makes each run the same, as the standard fixes the numbers mt19937 produces, so
    // a failure at a given step can be repeated. Adding or reordering the events below changes the
    // sequence.
    std::mt19937 random(11);
    // A pick is made without regard to the kind of ad, so an interstitial event may name a video
    // unit or the unknown "x". The pool then treats that id as a stranger.
    auto pick = [&] { return units[random() % units.size()]; };
    sdk::MediationEvents& e = Sdk().Events();
    const std::vector<std::function<void()>> events = {
        [&] { e.InterstitialLoaded.Raise(pick()); },
        [&] { e.InterstitialFailed.Raise(pick(), "x"); },
        [&] { e.InterstitialShown.Raise(pick()); },
        [&] { e.InterstitialExpired.Raise(pick()); },
        [&] { e.RewardedVideoLoaded.Raise(pick()); },
        [&] { e.RewardedVideoFailed.Raise(pick(), "x"); },
        [&] { e.RewardedVideoFailedToPlay.Raise(pick(), "x"); },
        [&] { e.RewardedVideoClosed.Raise(pick()); },
        [&] { e.Initialized.Raise(); },
        [&] { Sdk().playableVideos = {pick()}; },
        [&] { Ads().ShowIncentivized("DoubleRevive"); },
        [&] { Ads().ShowInterstitial("Home"); },
        [&] { StepSeconds(2.5f); },
    };
    for (int i = 0; i < 600; ++i) {
        events[random() % events.size()]();
        for (const char* u : {"i1", "i2"}) ASSERT_NE(QueueOf(*Ads().Pool_Inter, u), "") << i;
        for (const char* u : {"v1", "v2"}) ASSERT_NE(QueueOf(*Ads().Pool_Video, u), "") << i;
        for (const std::string& u : units) {  // any unit at all: once at most
            // The result is dropped on purpose: the call is made for its own check that a unit
            // sits in no more than one queue.
            QueueOf(*Ads().Pool_Inter, u);
            QueueOf(*Ads().Pool_Video, u);
        }
        // Stops at the first event that breaks a rule, so the message names the cause and not one
        // of its later effects.
        ASSERT_FALSE(HasFailure()) << "after event " << i;
    }
}

}  // namespace
