/*
 * Drives the simulated mediation SDK through loading, showing, expiry, consent and app pauses, and
 * checks the event lines it reports. StartSdk brings up an SDK with the given settings, requests
 * and shows are made directly on it, Step and Seconds let host time pass, and TakeEvents hands
 * over the lines gathered since it was last called. The ad on screen changes inside a call, while
 * the matching event comes with a later frame, so tests step before they look at events. Waits sit
 * just under or over a limit, such as 1.4 s and 1.6 s around the load delay of 1.5 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "host/runtime/Host.h"
#include "tests/support/MediationFixture.h"

namespace {

using sdk::SampleAdKind;
using sdk::SimulatedMediationSdk;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

class SimulatedMediationSdkTest : public testing_support::MediationFixture {
  protected:
    // Matches a part of a message, so a check doesn't depend on the rest of the line.
    bool Logged(const std::string& text) const {
        for (const std::string& m : Messages()) {
            if (m.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(SimulatedMediationSdkTest, ReportsInitialisedAfterItsDelayAndRefusesRequestsBefore) {
    SimulatedMediationSdk& s = *sdk::SimulatedMediation();
    events.Listen(s.Events());
    // The unit is prepared first, so the failure below can only come from the missing
    // initialisation.
    s.LoadRewardedVideoPlugin({"v"});
    s.RequestRewardedVideo("v");
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("RewardedVideoFailed v: sdk not initialized"));

    s.InitializeSdk(Configuration());
    // 0.45 s falls short of the initialisation delay, and 0.1 s more takes it past.
    Seconds(0.45f);
    EXPECT_FALSE(s.IsSdkInitialized());
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Seconds(0.1f);
    EXPECT_TRUE(s.IsSdkInitialized());
    EXPECT_THAT(TakeEvents(), ElementsAre("Initialized"));
    // The binding is this one SDK, on its own kept-alive root.
    EXPECT_EQ(&sdk::MediationBinding(), static_cast<sdk::MediationSdk*>(&s));
    EXPECT_TRUE(Scene().Find("/MediationSdk")->KeepAlive());
}

TEST_F(SimulatedMediationSdkTest, EachKindLoadsAfterTheLoadDelay) {
    SimulatedMediationSdk& s = StartSdk();
    TakeEvents();
    s.RequestBanner("b", sdk::BannerPosition::BottomCenter, 320, 50);
    s.RequestInterstitial("i", "", "");
    s.RequestRewardedVideo("v");
    // 1.4 s stays below the load delay and 0.2 s more passes it. The events then come in the order
    // of the requests.
    Seconds(1.4f);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_FALSE(s.HasRewardedVideo("v"));
    EXPECT_THAT(s.VisibleBanners(), IsEmpty());
    Seconds(0.2f);
    EXPECT_THAT(TakeEvents(),
                ElementsAre("BannerLoaded b 50", "InterstitialLoaded i", "RewardedVideoLoaded v"));
    EXPECT_TRUE(s.HasRewardedVideo("v"));
    ASSERT_EQ(s.VisibleBanners().size(), 1u);
    EXPECT_EQ(s.VisibleBanners()[0].unit, "b");

    // A request while one is in hand answers with it again; it stays playable throughout.
    s.RequestRewardedVideo("v");
    EXPECT_TRUE(s.HasRewardedVideo("v"));
    // The repeated request takes a load delay of its own before it is answered.
    Seconds(1.6f);
    EXPECT_THAT(TakeEvents(), ElementsAre("RewardedVideoLoaded v"));
}

TEST_F(SimulatedMediationSdkTest, RequestsFailByTheSettingsAndForUnitsNeverPrepared) {
    // Each rate sits at an end of its range, so the outcome is certain: a fill rate of 0 finds no
    // ad, and a load failure rate of 1 breaks each load.
    struct Case {
        const char* settings;
        const char* error;
    } cases[] = {
        {R"({"fillRate": 0})", "no fill"},
        {R"({"loadFailureRate": 1})", "network error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        StartHost();
        SimulatedMediationSdk& s = StartSdk(c.settings);
        TakeEvents();
        s.RequestBanner("b", sdk::BannerPosition::BottomCenter, 320, 50);
        s.RequestInterstitial("i", "", "");
        s.RequestRewardedVideo("v");
        Seconds(1.6f);
        const std::string e = c.error;
        EXPECT_THAT(TakeEvents(), ElementsAre("BannerFailed b: " + e, "InterstitialFailed i: " + e,
                                              "RewardedVideoFailed v: " + e));
        EXPECT_FALSE(s.HasRewardedVideo("v"));
        EXPECT_THAT(s.VisibleBanners(), IsEmpty());
        // After a failed load there is nothing to show, so the screen has to stay empty.
        s.ShowInterstitial("i");
        Step();
        EXPECT_EQ(s.AdOnScreen().kind, SampleAdKind::None);
    }
    // This is still the SDK of the last case, where loads end in a network error. A unit that was
    // not prepared is turned down before that, by the next frame and without the load delay.
    SimulatedMediationSdk& s = *sdk::SimulatedMediation();
    s.RequestRewardedVideo("x");
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("RewardedVideoFailed x: ad unit not prepared"));
}

TEST_F(SimulatedMediationSdkTest, ALoadedAdExpiresAfterItsTimeAndNeverWithoutOne) {
    SimulatedMediationSdk& s = StartSdk(R"({"expireAfter": 3})");
    TakeEvents();
    s.RequestInterstitial("i", "", "");
    s.RequestRewardedVideo("v");
    // The ads load at about 1.5 s, so they are 0.1 s old here, 2.9 s old after the next wait and
    // 3.2 s old after the last, past the limit of 3.
    Seconds(1.6f);
    TakeEvents();
    Seconds(2.8f);
    EXPECT_TRUE(s.HasRewardedVideo("v"));
    Seconds(0.3f);
    EXPECT_THAT(TakeEvents(), ElementsAre("InterstitialExpired i", "RewardedVideoExpired v"));
    EXPECT_FALSE(s.HasRewardedVideo("v"));
    // An expired video answers a show with a failure event, while an expired interstitial is not
    // shown and reports nothing.
    s.ShowInterstitial("i");
    s.ShowRewardedVideo("v");
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("RewardedVideoFailedToPlay v: no video ready"));
    EXPECT_EQ(s.AdOnScreen().kind, SampleAdKind::None);

    StartHost();
    // Zero switches expiry off; it does not make ads expire at once.
    SimulatedMediationSdk& forever = StartSdk(R"({"expireAfter": 0})");
    forever.RequestRewardedVideo("v");
    Seconds(300);
    EXPECT_TRUE(forever.HasRewardedVideo("v"));
}

TEST_F(SimulatedMediationSdkTest, OneFullScreenAdIsOnScreenAtATime) {
    SimulatedMediationSdk& s = StartSdk();
    s.RequestInterstitial("i", "", "");
    s.RequestRewardedVideo("v");
    Seconds(1.6f);
    TakeEvents();
    s.ShowInterstitial("i");
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("InterstitialShown i"));
    EXPECT_EQ(s.AdOnScreen().kind, SampleAdKind::Interstitial);
    host::Json dump = host::Json::MakeObject();
    s.Describe(dump);
    EXPECT_EQ(dump.Get("onScreen").AsString(), "interstitial");
    EXPECT_EQ(dump.Get("unit").AsString(), "i");

    // Showing is refused while an ad is up, but loading goes on behind it. The refused video is
    // reported as an event, the refused interstitial by a log line.
    s.ShowRewardedVideo("v");
    s.RequestInterstitial("i", "", "");
    Seconds(1.6f);
    s.ShowInterstitial("i");
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("RewardedVideoFailedToPlay v: already showing",
                                          "InterstitialLoaded i"));
    EXPECT_TRUE(Logged("an ad is on screen already: interstitial i not shown"));
    // The refused video is still there to play once the screen is free.
    EXPECT_TRUE(s.HasRewardedVideo("v"));
    EXPECT_EQ(s.AdOnScreen().kind, SampleAdKind::Interstitial);
    // Together with the 1.6 s above this passes the 2 s close delay, before which CloseAd would be
    // refused.
    Seconds(0.5f);
    EXPECT_TRUE(s.CloseAd());
    // Closing frees the screen within the call, so the video can start before the dismissal has
    // been delivered.
    s.ShowRewardedVideo("v");
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("InterstitialDismissed i", "RewardedVideoShown v"));
}

TEST_F(SimulatedMediationSdkTest, AnInterstitialCanBeClosedOnlyAfterItsDelay) {
    SimulatedMediationSdk& s = StartSdk();
    s.RequestInterstitial("i", "", "");
    Seconds(1.6f);
    s.ShowInterstitial("i");
    Seconds(1);
    EXPECT_FALSE(s.AdOnScreen().closable);
    // About one of the 2 s has passed; the tolerance allows for time that moves in whole frames.
    EXPECT_NEAR(s.AdOnScreen().secondsLeft, 1, 0.05f);
    EXPECT_FALSE(s.CloseAd());
    Seconds(1.05f);
    EXPECT_TRUE(s.AdOnScreen().closable);
    // Skipping is for videos, so it is refused here even though the interstitial may now be
    // closed.
    EXPECT_FALSE(s.SkipVideo());
    EXPECT_TRUE(s.CloseAd());
    // The screen is free at once, but the dismissal event needs the frame below.
    EXPECT_EQ(s.AdOnScreen().kind, SampleAdKind::None);
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("Initialized", "InterstitialLoaded i",
                                          "InterstitialShown i", "InterstitialDismissed i"));

    // Answered by the settings, it closes itself as soon as it may.
    StartHost();
    SimulatedMediationSdk& automatic = StartSdk(R"({"interstitial": "close"})");
    automatic.RequestInterstitial("i", "", "");
    Seconds(1.6f);
    automatic.ShowInterstitial("i");
    // 1.9 s is short of the close delay, and 0.2 s more lets the SDK close the ad by itself.
    Seconds(1.9f);
    EXPECT_EQ(automatic.AdOnScreen().kind, SampleAdKind::Interstitial);
    Seconds(0.2f);
    EXPECT_EQ(automatic.AdOnScreen().kind, SampleAdKind::None);
}

TEST_F(SimulatedMediationSdkTest, AVideoEndsInTheRewardThenTheCloseOrInTheCloseAlone) {
    using Play = std::function<void(SimulatedMediationSdk&)>;
    // `play` runs one frame after the show and acts as the viewer, or just lets time pass when the
    // settings give the answer.
    struct Case {
        const char* name;
        const char* settings;
        Play play;
        Lines after;  // the events after the load
    };
    // The reward comes before the close, so a handler of the close already knows whether one was
    // earned.
    const Lines rewarded = {"RewardedVideoShown v", "RewardedVideoReceivedReward v coins 1",
                            "RewardedVideoClosed v"};
    const Lines closedOnly = {"RewardedVideoShown v", "RewardedVideoClosed v"};
    const Lines failed = {"RewardedVideoFailedToPlay v: video failed to play"};
    const Case cases[] = {
        {"watched, then closed", "{}",
         [this](SimulatedMediationSdk& s) {
             // The video lasts 5 s: at 4.9 s there is no reward and closing is refused, and 0.2 s
             // later both are granted.
             Seconds(4.9f);
             EXPECT_FALSE(s.AdOnScreen().rewardEarned);
             EXPECT_FALSE(s.CloseAd());
             Seconds(0.2f);
             EXPECT_TRUE(s.AdOnScreen().rewardEarned);
             EXPECT_TRUE(s.AdOnScreen().closable);
             EXPECT_TRUE(s.CloseAd());
         },
         rewarded},
        {"finished at once", "{}", [](SimulatedMediationSdk& s) { EXPECT_TRUE(s.FinishVideo()); },
         rewarded},
        {"skipped", "{}",
         [this](SimulatedMediationSdk& s) {
             // 2 s is well inside the video, so the skip closes it without a reward.
             Seconds(2);
             EXPECT_TRUE(s.SkipVideo());
         },
         closedOnly},
        {"watched by the settings", R"({"video": "reward"})",
         [this](SimulatedMediationSdk&) { Seconds(5.1f); }, rewarded},
        {"skipped by the settings", R"({"video": "skip"})",
         [this](SimulatedMediationSdk&) { Seconds(5.1f); }, closedOnly},
        {"failing by the settings", R"({"video": "fail"})", [](SimulatedMediationSdk&) {}, failed},
        {"failing by chance", R"({"showFailureRate": 1})", [](SimulatedMediationSdk&) {}, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartHost();
        SimulatedMediationSdk& s = StartSdk(c.settings);
        s.RequestRewardedVideo("v");
        Seconds(1.6f);
        // Drops the start-up and load events, so that `after` can begin with the show.
        TakeEvents();
        s.ShowRewardedVideo("v");
        // An accepted show uses the video up at once, even in the cases where it then fails to
        // play.
        EXPECT_FALSE(s.HasRewardedVideo("v"));
        Step();
        c.play(s);
        // One more frame delivers the events that the last call in `play` set off.
        Step();
        EXPECT_EQ(TakeEvents(), c.after);
        EXPECT_EQ(s.AdOnScreen().kind, SampleAdKind::None);
    }
}

TEST_F(SimulatedMediationSdkTest, BannersShowAndHideAsTheGameSays) {
    SimulatedMediationSdk& s = StartSdk();
    // The tally runs 1 for the load, 2 for the hide, 3 for the show and 4 for the destroy. The
    // second hide changes nothing on screen and must not count.
    int changes = 0;
    s.OnScreenChanged.Subscribe([&changes] { ++changes; });
    s.RequestBanner("b", sdk::BannerPosition::BottomCenter, 320, 50);
    Seconds(1.6f);
    ASSERT_EQ(s.VisibleBanners().size(), 1u);
    EXPECT_EQ(s.VisibleBanners()[0].height, 50);
    EXPECT_EQ(changes, 1);
    s.ShowBanner("b", false);
    s.ShowBanner("b", false);
    Step();
    EXPECT_THAT(s.VisibleBanners(), IsEmpty());
    EXPECT_EQ(changes, 2);
    s.ShowBanner("b", true);
    Step();
    EXPECT_EQ(s.VisibleBanners().size(), 1u);
    // This removes the banner but not the unit, which can be requested again, as below.
    s.DestroyBanner("b");
    Step();
    EXPECT_THAT(s.VisibleBanners(), IsEmpty());
    EXPECT_EQ(changes, 4);

    // Hidden before it loads, it loads hidden.
    s.RequestBanner("b", sdk::BannerPosition::BottomCenter, 320, 50);
    s.ShowBanner("b", false);
    Seconds(1.6f);
    EXPECT_THAT(s.VisibleBanners(), IsEmpty());
    // The load is still reported, although the banner stays hidden.
    EXPECT_EQ(TakeEvents().back(), "BannerLoaded b 50");
}

TEST_F(SimulatedMediationSdkTest, ConsentIsKeptAndTheDialogIsNeededOnlyWhenTheSettingsSaySo) {
    SimulatedMediationSdk& s = StartSdk();
    TakeEvents();
    // Without an answer consent counts as not given, and revoking it leads back there. Both calls
    // take effect without a frame.
    EXPECT_FALSE(s.CanCollectPersonalInfo());
    s.GrantConsent();
    EXPECT_TRUE(s.CanCollectPersonalInfo());
    s.RevokeConsent();
    EXPECT_FALSE(s.CanCollectPersonalInfo());
    EXPECT_FALSE(s.ShouldShowConsentDialog());
    // A dialog that is not needed is answered with a failure event, so the caller is not left
    // waiting.
    s.LoadConsentDialog();
    Seconds(0.3f);
    EXPECT_THAT(TakeEvents(), ElementsAre("ConsentDialogFailed: consent dialog not needed"));

    StartHost();
    SimulatedMediationSdk& asking = StartSdk(R"({"consentDialog": true})");
    TakeEvents();
    EXPECT_TRUE(asking.ShouldShowConsentDialog());
    asking.LoadConsentDialog();
    // The wait lets the load be answered before the dialog is shown.
    Seconds(0.3f);
    asking.ShowConsentDialog();
    Step();
    EXPECT_THAT(TakeEvents(), ElementsAre("ConsentDialogLoaded", "ConsentDialogShown"));
}

// Twenty rounds of request, wait and (when there is one) a watched video, on chances that
// neither always nor never come.
Lines PlayRounds(testing_support::MediationEventLog& log,
                 const std::function<void(float)>& seconds) {
    // Log and clock come in as parameters because a free function can't reach the fixture's
    // protected members.
    SimulatedMediationSdk& s = *sdk::SimulatedMediation();
    for (int i = 0; i < 20; ++i) {
        s.RequestRewardedVideo("v");
        seconds(1.6f);
        if (s.HasRewardedVideo("v")) {
            s.ShowRewardedVideo("v");
            seconds(0.1f);
            // The result is not looked at, because a video that failed to play leaves nothing on
            // screen to finish.
            s.FinishVideo();
            seconds(0.1f);
        }
    }
    Lines out;
    // The swap also empties the log, so the next rounds start without these lines.
    out.swap(log.lines);
    return out;
}

// The SDK's chances follow the host's seed but come from a source apart from the host's own
// Random. That lets a run be repeated, and ads don't shift the numbers the game draws.
TEST_F(SimulatedMediationSdkTest, TheSameSeedGivesTheSameEventsAndTheGameKeepsItsNumbers) {
    const char* chances = R"({"fillRate": 0.6, "loadFailureRate": 0.3, "showFailureRate": 0.4})";
    // Plays the rounds on a new host with this seed. The start-up event is among the lines of each
    // run, so it doesn't disturb the comparison.
    auto run = [&](uint64_t seed) {
        StartHost({}, seed);
        StartSdk(chances);
        const Lines lines = PlayRounds(events, [this](float s) { Seconds(s); });
        // The game's own random source was never drawn from.
        EXPECT_EQ(Host().GetRandom().NextU32(), host::Random(seed).NextU32());
        return lines;
    };
    const Lines first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    // Counts lines that begin with the prefix: rfind with position 0 can match at the start alone.
    const auto count = [&first](const std::string& prefix) {
        return std::count_if(first.begin(), first.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    // Each kind of outcome comes up, so the chances are really drawn.
    EXPECT_GT(count("RewardedVideoFailed v: no fill"), 0);
    EXPECT_GT(count("RewardedVideoFailed v: network error"), 0);
    EXPECT_GT(count("RewardedVideoFailedToPlay"), 0);
    EXPECT_GT(count("RewardedVideoReceivedReward"), 0);
}

TEST_F(SimulatedMediationSdkTest, ChancesOfZeroAndOneDrawNothing) {
    const char* chances = R"({"fillRate": 0.5, "loadFailureRate": 0.5})";
    StartSdk(chances);
    // Drops the start-up event. The compared lines below lack it too, because the rounds before
    // them take it away.
    TakeEvents();
    const Lines fresh = PlayRounds(events, [this](float s) { Seconds(s); });

    // The same after rounds on certain chances: those drew no numbers.
    StartHost();
    StartSdk(R"({"fillRate": 1, "loadFailureRate": 0, "showFailureRate": 0})");
    // The lines of these rounds are thrown away. Had a chance of 0 or 1 used up a number, the
    // rounds after the override would start further along the sequence and differ from `fresh`.
    PlayRounds(events, [this](float s) { Seconds(s); });
    // An override changes the chances without restarting the SDK, so its random sequence goes on
    // from where it stands.
    sdk::OverrideSampleAdSettings(*host::Json::Parse(chances), "test settings");
    EXPECT_EQ(PlayRounds(events, [this](float s) { Seconds(s); }), fresh);
}

// Records each pause and resume with what the SDK says at that moment.
class PauseRecorder : public host::Component {
  public:
    std::vector<std::pair<bool, bool>> seen;  // paused, ad on screen

  protected:
    void OnAppPause(bool paused) override {
        // Asked during the callback, because the answer can be different once the frame is over,
        // as it is on a resume.
        seen.push_back({paused, sdk::MediationBinding().FullScreenAdOnScreen()});
    }
};

TEST_F(SimulatedMediationSdkTest, AFullScreenAdSendsTheAppToTheBackgroundUntilItCloses) {
    SimulatedMediationSdk& s = StartSdk();
    auto& recorder = Scene().CreateRoot("Recorder")->AddComponent<PauseRecorder>();
    s.RequestRewardedVideo("v");
    Seconds(1.6f);
    EXPECT_FALSE(s.FullScreenAdOnScreen());
    // Negative until a full-screen ad has closed, so it can't be mistaken for a real clock time.
    EXPECT_LT(s.LastFullScreenAdClosedAt(), 0);

    s.ShowRewardedVideo("v");
    // The SDK reports the ad within the call, while the app's pause comes with the next frame.
    EXPECT_TRUE(s.FullScreenAdOnScreen());
    Step();
    EXPECT_THAT(recorder.seen, ElementsAre(std::make_pair(true, true)));
    EXPECT_TRUE(Host().IsPaused());
    // An ad that stays up sends one pause, not one per frame.
    Seconds(1);
    EXPECT_EQ(recorder.seen.size(), 1u);

    s.FinishVideo();
    // Read before the next frame, because the time kept is that of the close and not that of the
    // resume that follows.
    const float closedAt = Host().GetClock().Time();
    Step();
    // The resume still counts as the ad's, so a handler can tell it from a return to the app.
    EXPECT_THAT(recorder.seen,
                ElementsAre(std::make_pair(true, true), std::make_pair(false, true)));
    EXPECT_FALSE(Host().IsPaused());
    EXPECT_FALSE(s.FullScreenAdOnScreen());
    EXPECT_FLOAT_EQ(s.LastFullScreenAdClosedAt(), closedAt);

    // A pause of the platform's own is not an ad's.
    host::FrameInput in;
    in.deltaTime = 1.0f / 64;
    in.appEvents = {host::AppEvent::Pause};
    StepInput(in);
    EXPECT_EQ(recorder.seen.back(), std::make_pair(true, false));
}

}  // namespace
