// SimulatedMediationSdk: our own mediation SDK serving sample ads on the game clock.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/core/Function.h"
#include "host/core/Random.h"
#include "host/scene/Component.h"
#include "sdk/MediationSdk.h"
#include "sdk/SampleAdSettings.h"

namespace sdk {

enum class SampleAdKind { None, Interstitial, RewardedVideo };

// The full-screen ad on screen, as the game's sample-ad overlay draws it.
struct SampleAdScreen {
    SampleAdKind kind = SampleAdKind::None;
    std::string unit;
    // Until the reward (a video) or until it can be closed (an interstitial); 0 after that.
    float secondsLeft = 0;
    bool closable = false;
    bool rewardEarned = false;
};

struct SampleBanner {
    std::string unit;
    BannerPosition position = BannerPosition::BottomCenter;
    float height = 0;
};

// Our own mediation SDK: it serves sample ads on the host's game clock, filling and failing as
// its settings say, and draws the seeded chances from a generator of its own so the game's random
// numbers stay as they are. A component on the kept-alive root "MediationSdk"; every event is
// raised from its frame, in the order it arose. While a full-screen ad is up the app is in the
// background, as on a phone: the host broadcasts a pause when the ad goes up and a resume when
// it has gone.
class SimulatedMediationSdk : public host::Component, public MediationSdk {
  public:
    static constexpr const char* kNodeName = "MediationSdk";

    void InitializeSdk(const MediationConfiguration& configuration) override;
    bool IsSdkInitialized() const override { return initialized_; }
    void EnableLocationSupport(bool on) override { locationSupport_ = on; }
    void LoadBannerPlugin(const std::vector<std::string>& units) override;
    void LoadInterstitialPlugin(const std::vector<std::string>& units) override;
    void LoadRewardedVideoPlugin(const std::vector<std::string>& units) override;

    void RequestBanner(const std::string& unit, BannerPosition position, int maxWidth,
                       int maxHeight) override;
    void ShowBanner(const std::string& unit, bool show) override;
    void DestroyBanner(const std::string& unit) override;

    void RequestInterstitial(const std::string& unit, const std::string& keywords,
                             const std::string& userDataKeywords) override;
    void ShowInterstitial(const std::string& unit) override;

    void RequestRewardedVideo(const std::string& unit) override;
    bool HasRewardedVideo(const std::string& unit) const override;
    void ShowRewardedVideo(const std::string& unit) override;

    void GrantConsent() override { consent_ = true; }
    void RevokeConsent() override { consent_ = false; }
    bool CanCollectPersonalInfo() const override { return consent_; }
    bool ShouldShowConsentDialog() const override { return settings_.consentDialog; }
    void LoadConsentDialog() override;
    void ShowConsentDialog() override;

    void OnApplicationPause(bool paused) override { appPaused_ = paused; }
    // True from the moment a full-screen ad goes up until the resume its closing sent has reached
    // every component, so a pause or resume handler can tell it came from our own ad.
    bool FullScreenAdOnScreen() const override { return inBackgroundForAd_; }
    // Game time the last full-screen ad went away; negative before the first.
    float LastFullScreenAdClosedAt() const { return lastAdClosedAt_; }

    // The ad on screen and the player's answers to it. Each returns whether it did anything.
    const SampleAdScreen& AdOnScreen() const { return screen_; }
    // Closes an interstitial that can be closed, or a video after its reward.
    bool CloseAd();
    // Leaves a video before its reward (closed, no reward); after the reward it closes it.
    bool SkipVideo();
    // Runs a video's countdown to its end at once (the reward), then closes it.
    bool FinishVideo();
    // Banners loaded and not hidden, in the order they were requested first.
    std::vector<SampleBanner> VisibleBanners() const;
    // Raised when the ad on screen or the visible banners change (not for the countdown).
    SdkEvent<> OnScreenChanged;

    const SampleAdSettings& Settings() const { return settings_; }
    void SetSettings(const SampleAdSettings& settings) { settings_ = settings; }

    // What a scene dump shows: initialised, what is on screen, the visible banners, the pause
    // and location switches the game passed on.
    void Describe(host::Json& out) const override;

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;

  private:
    enum class Phase { Idle, Loading, Loaded };
    struct FullScreenUnit {
        Phase phase = Phase::Idle;
        uint64_t generation = 0;  // a newer request makes older answers moot
    };
    struct BannerUnit {
        bool loaded = false;
        bool wanted = true;  // shown once loaded unless the game hid it
        uint64_t generation = 0;
        uint64_t order = 0;
        BannerPosition position = BannerPosition::BottomCenter;
    };
    struct Timer {
        double due;
        uint64_t seq;
        host::Function<void()> run;
    };

    // Timers and events.
    void After(float seconds, host::Function<void()> run);
    void Post(host::Function<void()> raise);
    void RunDueTimers();
    void RaisePosted();
    double Now() const;
    void Trace(const std::string& line) const;

    // Loading (SimulatedAdLoads.cpp).
    bool Chance(float probability);
    // Empty when the request fills and loads; else the error text.
    std::string DrawLoadOutcome();
    bool Prepared(const std::set<std::string>& units, const std::string& unit,
                  const char* what) const;
    void RequestFullScreen(std::map<std::string, FullScreenUnit>& units, const std::string& unit,
                           bool video);
    void AnswerFullScreen(bool video, const std::string& unit, uint64_t generation);
    void RaiseLoaded(bool video, const std::string& unit);
    void Expire(bool video, const std::string& unit, uint64_t generation);
    void AnswerBanner(const std::string& unit, uint64_t generation);

    // The ad on screen (SimulatedAdScreen.cpp).
    void PutOnScreen(SampleAdKind kind, const std::string& unit);
    void AdvanceScreen();
    void EarnReward();
    void TakeOffScreen();
    void ScreenChanged();

    SampleAdSettings settings_;
    host::Random random_;
    std::vector<Timer> timers_;
    uint64_t nextSeq_ = 0;
    std::vector<host::Function<void()>> posted_;

    bool initStarted_ = false;
    bool initialized_ = false;
    bool locationSupport_ = false;
    bool consent_ = false;
    bool appPaused_ = false;
    std::set<std::string> bannerUnits_, interstitialUnits_, videoUnits_;
    std::map<std::string, BannerUnit> banners_;
    uint64_t nextBannerOrder_ = 0;
    std::map<std::string, FullScreenUnit> interstitials_, videos_;

    SampleAdScreen screen_;
    double screenStartedAt_ = 0;
    bool inBackgroundForAd_ = false;
    bool resumeSent_ = false;
    bool resumeArrived_ = false;
    float lastAdClosedAt_ = -1;
};

// The simulated SDK of the running host, made on first use like MediationBinding(); null only
// when a test installed a binding of its own.
SimulatedMediationSdk* SimulatedMediation();
// The simulated SDK of the running host if it has been made (and not torn down); never makes it.
SimulatedMediationSdk* FindSimulatedMediation();

}  // namespace sdk
