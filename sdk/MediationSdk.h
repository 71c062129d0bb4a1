// MediationSdk: what the game's ad layer asks of an ad-mediation SDK, and its events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/SdkEvent.h"

namespace sdk {

enum class BannerPosition { TopCenter, BottomCenter };

struct MediationConfiguration {
    std::string adUnitId;  // any one unit of the app: the SDK knows the app by it
    std::string logLevel = "debug";
    std::vector<std::string> mediatedNetworks;
};

// The events of the mediation SDK. Each carries the ad unit it is about; all arrive on the
// main thread, during a frame.
struct MediationEvents {
    SdkEvent<> Initialized;
    SdkEvent<const std::string& /*unit*/, float /*height*/> BannerLoaded;
    SdkEvent<const std::string& /*unit*/, const std::string& /*error*/> BannerFailed;
    SdkEvent<const std::string&> BannerClicked;
    SdkEvent<const std::string&> BannerExpanded;
    SdkEvent<const std::string&> BannerCollapsed;
    SdkEvent<const std::string&> InterstitialLoaded;
    SdkEvent<const std::string&, const std::string& /*error*/> InterstitialFailed;
    SdkEvent<const std::string&> InterstitialShown;
    SdkEvent<const std::string&> InterstitialClicked;
    SdkEvent<const std::string&> InterstitialDismissed;
    SdkEvent<const std::string&> InterstitialExpired;
    SdkEvent<const std::string&> RewardedVideoLoaded;
    SdkEvent<const std::string&, const std::string& /*error*/> RewardedVideoFailed;
    SdkEvent<const std::string&, const std::string& /*error*/> RewardedVideoFailedToPlay;
    SdkEvent<const std::string&> RewardedVideoShown;
    SdkEvent<const std::string&> RewardedVideoClicked;
    SdkEvent<const std::string&, const std::string& /*currency label*/, float /*amount*/>
        RewardedVideoReceivedReward;
    SdkEvent<const std::string&> RewardedVideoClosed;
    SdkEvent<const std::string&> RewardedVideoExpired;
    SdkEvent<const std::string&> RewardedVideoLeavingApplication;
    SdkEvent<> ConsentDialogLoaded;
    SdkEvent<const std::string& /*error*/> ConsentDialogFailed;
    SdkEvent<> ConsentDialogShown;
};

// What the game's ad layer asks of an ad-mediation SDK: start it with the app's ad units, load
// and show banners, interstitials and rewarded videos per unit, pass the player's consent on.
// Answers come later, as events.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    MediationEvents& Events() { return events_; }

    virtual void InitializeSdk(const MediationConfiguration& configuration) = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual void EnableLocationSupport(bool on) = 0;
    virtual void LoadBannerPlugin(const std::vector<std::string>& units) = 0;
    virtual void LoadInterstitialPlugin(const std::vector<std::string>& units) = 0;
    virtual void LoadRewardedVideoPlugin(const std::vector<std::string>& units) = 0;

    virtual void RequestBanner(const std::string& unit, BannerPosition position, int maxWidth,
                               int maxHeight) = 0;
    virtual void ShowBanner(const std::string& unit, bool show) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;

    virtual void RequestInterstitial(const std::string& unit, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void RequestRewardedVideo(const std::string& unit) = 0;
    // True while a loaded video of `unit` can still be played.
    virtual bool HasRewardedVideo(const std::string& unit) const = 0;
    virtual void ShowRewardedVideo(const std::string& unit) = 0;

    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
    virtual bool CanCollectPersonalInfo() const = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    virtual void LoadConsentDialog() = 0;
    virtual void ShowConsentDialog() = 0;

    // The app went to the background (true) or came back.
    virtual void OnApplicationPause(bool paused) = 0;
    // Whether a full-screen ad of this SDK is up: the app is in the background for it.
    virtual bool FullScreenAdOnScreen() const { return false; }

    // Expires when this SDK object goes. The host tears its scene down root by root, so a
    // listener may outlive the SDK it subscribed to; this tells it there is nothing left to
    // unsubscribe from.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }

  protected:
    MediationEvents events_;

  private:
    std::shared_ptr<const char> lifetime_ = std::make_shared<const char>('\0');
};

// The SDK binding of the running host: made on first use (the simulated SDK), or the one a test
// installed. It lives as long as the host.
MediationSdk& MediationBinding();
// For tests: the binding to use from now on in this host (not owned; null goes back to the
// simulated one).
void InstallMediationBinding(MediationSdk* binding);

}  // namespace sdk
