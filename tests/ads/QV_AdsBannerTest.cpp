/*
 * Checks the banner side of the ad layer against an SDK that records the calls it gets. The tests
 * play both ends: they call the ad layer as the game would, raise the SDK's events by hand, and
 * compare the recorded calls. The game's wish to show a banner is kept apart from what has loaded,
 * and a load that arrives without that wish is answered with a hide. Units are requested once the
 * SDK has reported itself initialised.
 */
#include <gtest/gtest.h>

#include "tests/support/AdsFixture.h"

namespace {

class QV_AdsBannerTest : public testing_support::AdsFixture {
  protected:
    using Shows = std::vector<std::pair<std::string, bool>>;

    // The banner visibility calls the SDK got, in order.
    Shows BannerShows() {
        Shows out;
        for (const auto& c : Sdk().CallsTo("ShowBanner")) out.emplace_back(c.unit, c.flag);
        return out;
    }
    // Raises the event directly, so a load can be played at any moment, whether or not a request
    // came before it.
    void BannerLoads() { Sdk().Events().BannerLoaded.Raise(Banner(), 50); }
};

TEST_F(QV_AdsBannerTest, TheBannerIsAskedForOnceWhenThePoolsStart) {
    StartPools();
    const auto requests = Sdk().CallsTo("RequestBanner");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].unit, Banner());
    // A quiet half minute brings no second request: the banner is not polled on a timer.
    StepSeconds(30);
    EXPECT_EQ(Sdk().Count("RequestBanner"), 1u);
}

TEST_F(QV_AdsBannerTest, ABannerThatLoadsWhileHiddenIsHiddenAtOnceAndShownWhenAskedFor) {
    StartPools();
    // No one has asked for the banner yet, and the SDK would show it by itself, so the load has to
    // be answered with a ShowBanner(false).
    BannerLoads();
    EXPECT_EQ(BannerShows(), (Shows{{Banner(), false}}));
    EXPECT_TRUE(Ads()._adUnitToLoadedMapping[Banner()]);

    Ads().ShowBannerAd();
    Ads().ShowBannerAd();  // already shown: nothing more
    EXPECT_EQ(BannerShows(), (Shows{{Banner(), false}, {Banner(), true}}));
    Ads().HideBannerAd();
    Ads().HideBannerAd();
    EXPECT_EQ(BannerShows(), (Shows{{Banner(), false}, {Banner(), true}, {Banner(), false}}));
    EXPECT_FALSE(Ads().BannerShow);
}

TEST_F(QV_AdsBannerTest, ShowingBeforeAnyLoadLetsTheBannerShowAsSoonAsItLoads) {
    Ads().HideBannerAd();  // not started: nothing at all
    Ads().Initialize();
    // With the SDK not yet up this only records the wish in BannerShow; no call reaches the SDK,
    // and the later load finds the wish and leaves out the hide.
    Ads().ShowBannerAd();
    EXPECT_TRUE(Ads().BannerShow);
    EXPECT_TRUE(BannerShows().empty());
    Sdk().ReportInitialized();
    BannerLoads();
    EXPECT_TRUE(BannerShows().empty());  // the SDK shows a loaded banner unless it is hidden
    EXPECT_TRUE(Ads()._adUnitToShownMapping[Banner()]);
    Ads().HideBannerAd();
    EXPECT_EQ(BannerShows(), (Shows{{Banner(), false}}));
}

TEST_F(QV_AdsBannerTest, FailuresAreRetriedThreeTimesInARowThenNotUntilTheNextFailure) {
    StartPools();
    // The starting count: the numbers collected below include this first request.
    ASSERT_EQ(Sdk().Count("RequestBanner"), 1u);
    std::vector<std::size_t> requests;
    // Traced: failures 1 to 3 each ask again (2, 3, 4), failure 4 asks for nothing and clears the
    // count (still 4), failure 5 starts a new run (5), leaving BannerFetchTime at 1.
    for (int failure = 0; failure < 5; ++failure) {
        Sdk().Events().BannerFailed.Raise(Banner(), "no fill");
        requests.push_back(Sdk().Count("RequestBanner"));
    }
    // Three re-requests at once; the fourth failure ends the retries; the fifth counts from 0.
    EXPECT_EQ(requests, (std::vector<std::size_t>{2, 3, 4, 4, 5}));
    EXPECT_EQ(Ads().BannerFetchTime, 1);
    BannerLoads();  // a load does not reset the count
    EXPECT_EQ(Ads().BannerFetchTime, 1);
}

TEST_F(QV_AdsBannerTest, NoBannerIsAskedForBeforeTheSdkIsUpAndDestroyTakesEveryBanner) {
    // Replaced before Initialize, so the pools start with these two units.
    Ads().adsUnits_Android._bannerAdUnits = {"b1", "b2"};
    Ads().Initialize();
    // Refused and logged, not remembered: after the SDK comes up each unit is requested once, with
    // no extra request from this call.
    Ads().FetchBanner("", false);
    EXPECT_EQ(Sdk().Count("RequestBanner"), 0u);
    EXPECT_TRUE(Logged("QV_AdsSDK 广告sdk未启动！@ FetchBanner"));
    Sdk().ReportInitialized();
    EXPECT_EQ(Sdk().Units("RequestBanner"), (std::vector<std::string>{"b1", "b2"}));
    Ads().DestroyBannerAd();
    EXPECT_EQ(Sdk().Units("DestroyBanner"), (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(QV_AdsBannerTest, OfSeveralLoadedBannersOneIsShownAndAllShownOnesAreHidden) {
    Ads().adsUnits_Android._bannerAdUnits = {"b1", "b2"};
    StartPools();
    Sdk().Events().BannerLoaded.Raise("b1", 50);
    Sdk().Events().BannerLoaded.Raise("b2", 50);
    // Each of these two calls shows one loaded banner not yet shown, b1 and then b2, while the
    // single ShowBanner(false) hides both. The first two `false` entries expected below come from
    // the loads, which arrived while banners were hidden.
    Ads().ShowBanner(true);
    Ads().ShowBanner(true);
    Ads().ShowBanner(false);
    EXPECT_EQ(BannerShows(), (Shows{{"b1", false},
                                    {"b2", false},
                                    {"b1", true},
                                    {"b2", true},
                                    {"b1", false},
                                    {"b2", false}}));
}

}  // namespace
