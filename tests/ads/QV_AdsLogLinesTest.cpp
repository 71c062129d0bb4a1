/*
 * Runs a table of short ad scenarios and checks that the log holds the expected lines, exact in
 * text and level. A scenario raises SDK events by hand to move a unit between the waiting, loading
 * and ready queues, and the line written depends on the queue the unit was in. Small lambdas bring
 * the ad layer to a known starting point, and the loop at the end restarts it before each case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/AdsFixture.h"

namespace {

using host::LogLevel;

class QV_AdsLogLinesTest : public testing_support::AdsFixture {
  protected:
    // Both parts have to match: the right text at the wrong level counts as missing.
    struct Line {
        LogLevel level;
        std::string text;
    };
    struct Case {
        std::function<void()> act;
        std::vector<Line> lines;  // to be found in this order, maybe with others between
    };

    // Whether `lines` appear in the log in order; the first missing one otherwise.
    std::string Missing(const std::vector<Line>& lines) const {
        // Walks the log once and moves on only when the current expected line is met. For A, B, C
        // against a log of A, x, C it stops at B and returns B, although C was written. One log
        // line satisfies one expected line at most. An empty result means success, so an expected
        // text must not be empty.
        std::size_t next = 0;
        for (const host::LogEntry& e : logLines_) {
            if (next < lines.size() && e.level == lines[next].level &&
                e.message == lines[next].text)
                ++next;
        }
        return next == lines.size() ? "" : lines[next].text;
    }
};

TEST_F(QV_AdsLogLinesTest, EveryTraceLineIsWrittenWordForWordInItsOrder) {
    // The lines name the first unit of each kind, so each of these lists needs at least one entry.
    const AdsUnits units = AdsUnitsSettings::Android();
    const std::string b = units._bannerAdUnits[0];
    const std::string i = units._interstitialAdUnits[0];
    const std::string v = units._rewardedVideoAdUnits[0];
    const LogLevel I = LogLevel::Info, W = LogLevel::Warning;
    // A function, not a stored reference, because the ad layer is restarted between cases and the
    // SDK has to be looked up afresh. The return type is spelled out so that the events are handed
    // back by reference, not copied.
    auto events = [this]() -> sdk::MediationEvents& { return Sdk().Events(); };
    auto start = [this] { StartPools(); };
    auto early = [this] {  // the SDK is up but no unit has been asked for yet
        Ads().Initialize();
        Sdk().ReportInitialized();
    };
    auto videoReady = [&] {
        start();
        // Set before the event is raised: a load reported for a video that is not playable takes
        // another path, the one the third case checks.
        Sdk().playableVideos = {v};
        events().RewardedVideoLoaded.Raise(v);
    };
    // Unlike a video, an interstitial becomes ready on its loaded event alone; there is no
    // playable list to fill.
    auto interReady = [&] {
        start();
        events().InterstitialLoaded.Raise(i);
    };

    // The expected strings are built here, while the actions run later and hold the locals by
    // reference. In the first case two lines differ only by one or two spaces before 拉取, so the
    // spacing must be kept when editing.
    const std::vector<Case> cases = {
        {start,
         {{I, "QV_AdsSDK 初始化广告池:1 拉取时间间隔=5"},
          {I, "1"},
          {I, "QV_AdsSDK 初始化广告池:1  拉取时间间隔=5"},
          {I, "QV_AdsSDK 拉取插屏广告:" + i},
          {I, "QV_AdsSDK 拉取视频广告:" + v}}},
        {interReady,
         {{I, "QV_AdsSDK OnInterstitialLoadedEvent: " + i},
          {I, "QV_AdsSDK 广告加载成功，加入就绪队列：" + i}}},
        {[&] {
             // The unit is still waiting, not loading, when its load is reported, which makes the
             // line a warning.
             early();
             events().InterstitialLoaded.Raise(i);
         },
         {{W, "QV_AdsSDK 广告未进入加载队列（在待加载队列）但加载成功：" + i}}},
        {[&] {
             // No video is marked playable here, so a further line about the state follows the
             // queue warning.
             early();
             events().RewardedVideoLoaded.Raise(v);
         },
         {{I, "QV_AdsSDK OnRewardedVideoLoadedEvent: " + v},
          {W, "QV_AdsSDK 广告未进入加载队列（在待加载队列）但加载成功：" + v},
          {I, "QV_AdsSDK 后台状态未ready但返回加载成功回调：" + v}}},
        {[&] {
             // The unit is already in the ready queue, so this second load is merely noted.
             interReady();
             events().InterstitialLoaded.Raise(i);
         },
         {{I, "QV_AdsSDK 已加载队列的广告再次加载成功：" + i}}},
        {[&] {
             start();
             events().InterstitialFailed.Raise(i, "no fill");
         },
         {{I, "QV_AdsSDK Failed to load interstitial ad unit " + i + ": no fill"},
          {I, "QV_AdsSDK 广告加载失败，重新加入等待队列：" + i}}},
        {[&] {
             // The same event twice takes two branches: the first failure moves the ready unit
             // back to waiting, the second finds it there already. The empty error text also drops
             // the ": " ending that the case above has.
             interReady();
             events().InterstitialFailed.Raise(i, "");
             events().InterstitialFailed.Raise(i, "");
         },
         {{I, "QV_AdsSDK Failed to load interstitial ad unit " + i},
          {I, "QV_AdsSDK 广告加载失败 : 重置ready状态广告到待加载队列：" + i},
          {I, "QV_AdsSDK 广告加载失败 : 目前在待加载队列：" + i}}},
        {[&] {
             // The first shown event takes the unit out of the ready queue and back to waiting;
             // the repeat no longer finds it there and gets the other line.
             interReady();
             Ads().ShowInterstitial("Home");
             events().InterstitialShown.Raise(i);
             events().InterstitialShown.Raise(i);
         },
         {{I, "QV_AdsSDK ShowInter"},
          {I, "QV_AdsSDK 展示插屏广告:" + i},
          {I, "QV_AdsSDK OnInterstitialShownEvent: " + i},
          {I, "QV_AdsSDK 广告展示成功，重新加入等待队列：" + i},
          {I, "QV_AdsSDK 未在就绪队列的广告展示：成功" + i}}},
        {[&] {
             interReady();
             events().InterstitialExpired.Raise(i);
         },
         {{I, "QV_AdsSDK OnInterstitialExpiredEvent: " + i},
          {I, "QV_AdsSDK 就绪广告已过期，重新加入等待队列：" + i}}},
        {[&] {
             // The unit counts as playable when it is shown (状态：True), and the failure arrives
             // afterwards; it goes back to waiting just as after a successful show.
             videoReady();
             Ads().ShowIncentivized("ClassicRevive");
             events().RewardedVideoFailedToPlay.Raise(v, "broken");
         },
         {{I, "QV_AdsSDK ShowVideo  False"},
          {I, "QV_AdsSDK 展示视频广告:" + v + "状态：True"},
          {I, "QV_AdsSDK Failed to play rewarded video ad unit " + v + ": broken"},
          {I, "QV_AdsSDK 广告展示失败，重新加入等待队列：" + v}}},
        {[&] {
             videoReady();
             // The video stops being playable after it was queued as ready. The readiness query
             // below notices this and moves the unit back itself, so asking is not free of side
             // effects.
             Sdk().playableVideos.clear();
             Ads().isVideoReady();
         },
         {{W, "QV_AdsSDK 就绪广告未展示改变状态为未就绪，重新放回带加载队列：" + v}}},
        {[&] {
             // Units have been requested but none has loaded, so the pool has nothing ready to
             // show.
             start();
             Ads().Pool_Inter->ShowAds();
         },
         {{I, "QV_AdsSDK 绪队队列为空请求展示广告！"}}},
        {[&] {
             start();
             events().RewardedVideoFailed.Raise(v, "timeout");
         },
         {{I, "QV_AdsSDK Failed to load rewarded video ad unit " + v + ": timeout"}}},
        {[&] {
             // These events are raised without a show call, so the handlers log them whether or
             // not the game asked for the video. The clicked line has no "QV_AdsSDK " prefix, and
             // the amount 1.5f is written as 1.5.
             videoReady();
             events().RewardedVideoShown.Raise(v);
             events().RewardedVideoClicked.Raise(v);
             events().RewardedVideoReceivedReward.Raise(v, "coins", 1.5f);
             events().RewardedVideoLeavingApplication.Raise(v);
             events().RewardedVideoClosed.Raise(v);
             events().RewardedVideoExpired.Raise(v);
         },
         {{I, "QV_AdsSDK OnRewardedVideoShownEvent: " + v},
          {I, "OnRewardedVideoClickedEvent: " + v},
          {I, "QV_AdsSDK OnRewardedVideoReceivedRewardEvent for ad unit id " + v +
                  " currency:coins amount:1.5"},
          {I, "QV_AdsSDK OnRewardedVideoLeavingApplicationEvent: " + v},
          {I, "QV_AdsSDK OnRewardedVideoClosedEvent: " + v},
          {I, "QV_AdsSDK OnRewardedVideoExpiredEvent: " + v}}},
        {[&] {
             interReady();
             events().InterstitialClicked.Raise(i);
             events().InterstitialDismissed.Raise(i);
         },
         {{I, "OnInterstitialClickedEvent: " + i},
          {I, "QV_AdsSDK OnInterstitialDismissedEvent: " + i}}},
        {[&] {
             // The load has to come before the show, and the show before the hide, for both of
             // their lines to name the unit.
             start();
             events().BannerLoaded.Raise(b, 50);
             events().BannerClicked.Raise(b);
             events().BannerExpanded.Raise(b);
             events().BannerCollapsed.Raise(b);
             Ads().ShowBannerAd();
             Ads().HideBannerAd();
             events().BannerFailed.Raise(b, "no fill");
             Ads().DestroyBannerAd();
         },
         {{I, "QV_AdsSDK OnAdLoadedEvent: " + b + " height: 50"},
          {I, "QV_AdsSDK 记录加载到广告：" + b},
          {I, "QV_AdsSDK OnAdClickedEvent: " + b},
          {I, "QV_AdsSDK OnAdExpandedEvent: " + b},
          {I, "QV_AdsSDK OnAdCollapsedEvent: " + b},
          {I, "QV_AdsSDK ShowBanner  @  " + b},
          {I, "QV_AdsSDK HideBanner  @  " + b},
          {I, "QV_AdsSDK Failed to load banner ad unit " + b + ": no fill"},
          {I, "QV_AdsSDK DestroyBanner"}}},
        {[&] {
             // Stops short of ReportInitialized, which is what makes the fetch log that the SDK
             // has not started.
             Ads().Initialize();
             Ads().FetchBanner("", false);
             Ads().SetPrivacy(false);
         },
         {{I, "QV_AdsSDK 广告sdk未启动！@ FetchBanner"},
          {I, "QV_AdsSDK False : cancollectinfo = False"}}},
        {[&] {
             // Initialize alone is enough for the consent events to be heard; they do not wait for
             // the SDK to report itself up.
             Ads().Initialize();
             events().ConsentDialogLoaded.Raise();
             events().ConsentDialogShown.Raise();
             events().ConsentDialogFailed.Raise("offline");
         },
         {{I, "QV_AdsSDK OnConsentDialogLoadedEvent: dialog loaded"},
          {I, "QV_AdsSDK OnConsentDialogShownEvent: dialog shown"},
          {I, "QV_AdsSDK OnConsentDialogFailedEvent: offline"}}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        // Clears the queues left by the case before, so cases may be added or reordered freely. A
        // failed expectation does not end the loop, and it prints the first line that was not
        // found.
        RestartAds();
        cases[n].act();
        EXPECT_EQ(Missing(cases[n].lines), "") << "case " << n;
    }
}

}  // namespace
