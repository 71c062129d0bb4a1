// QV_AdsListener: hears the mediation SDK's events and hands them on.
#pragma once

#include <memory>
#include <string>

#include "host/scene/Component.h"
#include "sdk/MediationSdk.h"

class QV_AdsManager;

// Hears the mediation SDK's events while enabled, writes each to the log and hands it to the ad
// manager on the same node and to its pools.
class QV_AdsListener : public host::Component {
  public:
    std::string TAG = "QV_AdsSDK ";

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Route(bool subscribe);
    template <class... A>
    void Hook(sdk::SdkEvent<A...>& event, void (QV_AdsListener::*handler)(A...), bool subscribe);
    QV_AdsManager* Manager() const;
    void LogFailure(const std::string& action, const std::string& unit,
                    const std::string& error) const;

    void OnSdkInitializedEvent();
    void OnAdLoadedEvent(const std::string& unit, float height);
    void OnAdFailedEvent(const std::string& unit, const std::string& error);
    void OnAdClickedEvent(const std::string& unit);
    void OnAdExpandedEvent(const std::string& unit);
    void OnAdCollapsedEvent(const std::string& unit);
    void OnInterstitialLoadedEvent(const std::string& unit);
    void OnInterstitialFailedEvent(const std::string& unit, const std::string& error);
    void OnInterstitialShownEvent(const std::string& unit);
    void OnInterstitialClickedEvent(const std::string& unit);
    void OnInterstitialDismissedEvent(const std::string& unit);
    void OnInterstitialExpiredEvent(const std::string& unit);
    void OnRewardedVideoLoadedEvent(const std::string& unit);
    void OnRewardedVideoFailedEvent(const std::string& unit, const std::string& error);
    void OnRewardedVideoFailedToPlayEvent(const std::string& unit, const std::string& error);
    void OnRewardedVideoShownEvent(const std::string& unit);
    void OnRewardedVideoClickedEvent(const std::string& unit);
    void OnRewardedVideoReceivedRewardEvent(const std::string& unit, const std::string& label,
                                            float amount);
    void OnRewardedVideoClosedEvent(const std::string& unit);
    void OnRewardedVideoExpiredEvent(const std::string& unit);
    void OnRewardedVideoLeavingApplicationEvent(const std::string& unit);
    void OnConsentDialogLoadedEvent();
    void OnConsentDialogFailedEvent(const std::string& error);
    void OnConsentDialogShownEvent();

    // The SDK subscribed to. When the host tears the scene down the SDK may go first; its
    // lifetime tells whether there is still something to unsubscribe from.
    sdk::MediationSdk* _sdk = nullptr;
    std::weak_ptr<const void> _sdkLifetime;
};
