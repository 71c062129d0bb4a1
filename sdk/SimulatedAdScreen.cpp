// The full-screen ad on screen: showing, the countdown, the player's answers, closing.
#include <algorithm>

#include "host/runtime/Host.h"
#include "sdk/SimulatedMediationSdk.h"

namespace sdk {

namespace {
constexpr const char* kRewardLabel = "coins";
constexpr float kRewardAmount = 1;
}  // namespace

void SimulatedMediationSdk::ShowInterstitial(const std::string& unit) {
    // Unlike ShowRewardedVideo(), a refusal here raises no event and leaves only a trace line.
    if (screen_.kind != SampleAdKind::None) {
        Trace("an ad is on screen already: interstitial " + unit + " not shown");
        return;
    }
    FullScreenUnit& u = interstitials_[unit];
    if (u.phase != Phase::Loaded) {
        Trace("no interstitial loaded for ad unit " + unit);
        return;
    }
    u.phase = Phase::Idle;
    PutOnScreen(SampleAdKind::Interstitial, unit);
    Post([this, unit] { events_.InterstitialShown.Raise(unit); });
}

void SimulatedMediationSdk::ShowRewardedVideo(const std::string& unit) {
    // `unit` is held by reference because this runs only within the call; the posted lambda copies
    // it, since it runs later.
    auto fail = [this, &unit](const std::string& error) {
        Post([this, unit, error] { events_.RewardedVideoFailedToPlay.Raise(unit, error); });
    };
    if (screen_.kind != SampleAdKind::None) return fail("already showing");
    FullScreenUnit& u = videos_[unit];
    if (u.phase != Phase::Loaded) return fail("no video ready");
    // Used up before the failure is decided, so a video that fails to play also needs a new
    // request.
    u.phase = Phase::Idle;
    if (settings_.video == "fail" || Chance(settings_.showFailureRate)) {
        return fail("video failed to play");
    }
    PutOnScreen(SampleAdKind::RewardedVideo, unit);
    Post([this, unit] { events_.RewardedVideoShown.Raise(unit); });
}

void SimulatedMediationSdk::PutOnScreen(SampleAdKind kind, const std::string& unit) {
    screen_ = {};
    screen_.kind = kind;
    screen_.unit = unit;
    screen_.secondsLeft = kind == SampleAdKind::RewardedVideo ? settings_.videoSeconds
                                                              : settings_.interstitialCloseDelay;
    screenStartedAt_ = Now();
    // Set before the pause goes out, so it already holds while components handle that pause.
    inBackgroundForAd_ = true;
    GetHost().SendAppPause(true);
    ScreenChanged();
}

void SimulatedMediationSdk::AdvanceScreen() {
    if (screen_.kind == SampleAdKind::None) return;
    const bool video = screen_.kind == SampleAdKind::RewardedVideo;
    // Read from the settings on each frame, so an override also changes the countdown of an ad
    // already up. The time left is worked out from the start time, so frame lengths add no drift.
    const float total = video ? settings_.videoSeconds : settings_.interstitialCloseDelay;
    const float elapsed = static_cast<float>(Now() - screenStartedAt_);
    screen_.secondsLeft = std::max(0.0f, total - elapsed);
    if (!video) {
        // The test of `closable` lets the change be reported once and not on each later frame.
        if (!screen_.closable && screen_.secondsLeft <= 0) {
            screen_.closable = true;
            ScreenChanged();
        }
        if (screen_.closable && settings_.interstitial == "close") TakeOffScreen();
        return;
    }
    // With "player" the video stays up after its reward until CloseAd(), SkipVideo() or
    // FinishVideo() ends it.
    if (screen_.rewardEarned) {
        if (settings_.video == "reward") TakeOffScreen();
        return;
    }
    // An automatic skip comes half-way through the countdown.
    if (settings_.video == "skip" && screen_.secondsLeft > 0 && elapsed >= total / 2) {
        // With videoSeconds 5 this is the first frame at or after 2.5 s, and no reward is given. A
        // frame that jumps past the whole countdown earns the reward instead.
        TakeOffScreen();
        return;
    }
    if (screen_.secondsLeft <= 0) {
        EarnReward();
        if (settings_.video == "reward") TakeOffScreen();
    }
}

void SimulatedMediationSdk::EarnReward() {
    screen_.rewardEarned = true;
    screen_.closable = true;
    screen_.secondsLeft = 0;
    // Copied because TakeOffScreen() may clear screen_ before the posted event runs.
    const std::string unit = screen_.unit;
    Post([this, unit] {
        events_.RewardedVideoReceivedReward.Raise(unit, kRewardLabel, kRewardAmount);
    });
    ScreenChanged();
}

void SimulatedMediationSdk::TakeOffScreen() {
    // Kind and unit are saved first, as the reset below wipes them and the closing event needs
    // both.
    const SampleAdKind kind = screen_.kind;
    const std::string unit = screen_.unit;
    screen_ = {};
    lastAdClosedAt_ = static_cast<float>(Now());
    // Must come before the resume is sent, since OnAppPause() ignores a resume that finds this
    // unset. inBackgroundForAd_ stays set here; OnFrame() clears it once the resume has arrived.
    resumeSent_ = true;
    GetHost().SendAppPause(false);
    Post([this, kind, unit] {
        if (kind == SampleAdKind::RewardedVideo) {
            events_.RewardedVideoClosed.Raise(unit);
        } else {
            events_.InterstitialDismissed.Raise(unit);
        }
    });
    ScreenChanged();
}

void SimulatedMediationSdk::ScreenChanged() {
    // Posted, so listeners run after the change is complete; two changes in one frame raise it
    // twice.
    Post([this] { OnScreenChanged.Raise(); });
}

bool SimulatedMediationSdk::CloseAd() {
    if (screen_.kind == SampleAdKind::None) {
        Trace("close asked with no ad on screen");
        return false;
    }
    // An interstitial becomes closable after its close delay, a video once its reward is earned.
    if (!screen_.closable) {
        Trace("the ad on screen cannot be closed yet");
        return false;
    }
    TakeOffScreen();
    return true;
}

bool SimulatedMediationSdk::SkipVideo() {
    if (screen_.kind != SampleAdKind::RewardedVideo) {
        Trace("skip asked with no video on screen");
        return false;
    }
    // Leaving a video does not depend on `closable`. A reward already earned is kept, as its event
    // was posted before.
    TakeOffScreen();
    return true;
}

bool SimulatedMediationSdk::FinishVideo() {
    if (screen_.kind != SampleAdKind::RewardedVideo) {
        Trace("finish asked with no video on screen");
        return false;
    }
    // Gives the reward even with time left on the countdown, but not twice. Its event is posted
    // before the closing one, so listeners hear them in that order.
    if (!screen_.rewardEarned) EarnReward();
    TakeOffScreen();
    return true;
}

}  // namespace sdk
