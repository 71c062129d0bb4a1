// Routing the mediation SDK's events to the log, the ad manager and its pools.
#include "ads/QV_AdsListener.h"

#include "ads/AdsTrace.h"
#include "ads/QV_AdsManager.h"
#include "host/scene/Node.h"

// Listens to the mediation SDK's events while the component is enabled, traces them in the log and
// forwards those that matter to the ad manager on the same node or to its pools. OnEnabled
// remembers the SDK together with its lifetime token, and Route connects the handlers in one pass;
// OnDisabled runs the same Route to disconnect them. Handlers look the manager up afresh for each
// event, so a missing one means that nothing is forwarded. The consent handlers bypass the manager
// and call the SDK back directly.
void QV_AdsListener::OnEnabled() {
    _sdk = &sdk::MediationBinding();
    _sdkLifetime = _sdk->Lifetime();
    Route(true);
}

// The SDK can be gone before this component, as when the host shuts down. _sdk would then dangle,
// so the token is tested before Route touches it; the events went with the SDK and nothing is left
// to unsubscribe.
void QV_AdsListener::OnDisabled() {
    if (!_sdkLifetime.expired()) Route(false);
    // Null marks the listener as disconnected; the consent handlers test for it before they call
    // the SDK.
    _sdk = nullptr;
    _sdkLifetime.reset();
}

// A is deduced from the event and the handler together, so a handler whose parameters differ from
// its event's does not compile. BannerLoaded with OnAdLoadedEvent, for example, gives A = const
// std::string&, float.
template <class... A>
void QV_AdsListener::Hook(sdk::SdkEvent<A...>& event, void (QV_AdsListener::*handler)(A...),
                          bool subscribe) {
    // Built anew for either direction: Unsubscribe can match the earlier subscription because
    // callbacks bound to the same object and method compare equal.
    const auto listener = host::Callback<A...>::Bind(this, handler);
    if (subscribe) {
        event.Subscribe(listener);
    } else {
        event.Unsubscribe(listener);
    }
}

// One table serves both directions, so an event added here is also disconnected again; one hooked
// elsewhere would stay connected after OnDisabled. _sdk must be set and alive on entry.
void QV_AdsListener::Route(bool on) {
    sdk::MediationEvents& e = _sdk->Events();
    Hook(e.Initialized, &QV_AdsListener::OnSdkInitializedEvent, on);
    Hook(e.BannerLoaded, &QV_AdsListener::OnAdLoadedEvent, on);
    Hook(e.BannerFailed, &QV_AdsListener::OnAdFailedEvent, on);
    Hook(e.BannerClicked, &QV_AdsListener::OnAdClickedEvent, on);
    Hook(e.BannerExpanded, &QV_AdsListener::OnAdExpandedEvent, on);
    Hook(e.BannerCollapsed, &QV_AdsListener::OnAdCollapsedEvent, on);
    Hook(e.InterstitialLoaded, &QV_AdsListener::OnInterstitialLoadedEvent, on);
    Hook(e.InterstitialFailed, &QV_AdsListener::OnInterstitialFailedEvent, on);
    Hook(e.InterstitialShown, &QV_AdsListener::OnInterstitialShownEvent, on);
    Hook(e.InterstitialClicked, &QV_AdsListener::OnInterstitialClickedEvent, on);
    Hook(e.InterstitialDismissed, &QV_AdsListener::OnInterstitialDismissedEvent, on);
    Hook(e.InterstitialExpired, &QV_AdsListener::OnInterstitialExpiredEvent, on);
    Hook(e.RewardedVideoLoaded, &QV_AdsListener::OnRewardedVideoLoadedEvent, on);
    Hook(e.RewardedVideoFailed, &QV_AdsListener::OnRewardedVideoFailedEvent, on);
    Hook(e.RewardedVideoFailedToPlay, &QV_AdsListener::OnRewardedVideoFailedToPlayEvent, on);
    Hook(e.RewardedVideoShown, &QV_AdsListener::OnRewardedVideoShownEvent, on);
    Hook(e.RewardedVideoClicked, &QV_AdsListener::OnRewardedVideoClickedEvent, on);
    Hook(e.RewardedVideoReceivedReward, &QV_AdsListener::OnRewardedVideoReceivedRewardEvent, on);
    Hook(e.RewardedVideoClosed, &QV_AdsListener::OnRewardedVideoClosedEvent, on);
    Hook(e.RewardedVideoExpired, &QV_AdsListener::OnRewardedVideoExpiredEvent, on);
    Hook(e.RewardedVideoLeavingApplication, &QV_AdsListener::OnRewardedVideoLeavingApplicationEvent,
         on);
    Hook(e.ConsentDialogLoaded, &QV_AdsListener::OnConsentDialogLoadedEvent, on);
    Hook(e.ConsentDialogFailed, &QV_AdsListener::OnConsentDialogFailedEvent, on);
    Hook(e.ConsentDialogShown, &QV_AdsListener::OnConsentDialogShownEvent, on);
}

QV_AdsManager* QV_AdsListener::Manager() const {
    QV_AdsManager* manager = GetNode().GetComponent<QV_AdsManager>();
    // A manager already marked destroyed may still be found on the node, so it counts as none.
    // Callers have to test for null.
    return manager && !manager->IsDestroyed() ? manager : nullptr;
}

// With action "load banner", unit "u1" and error "no fill" the text after the tag is "Failed to
// load banner ad unit u1: no fill"; with an empty error it stops after "u1", without the colon.
void QV_AdsListener::LogFailure(const std::string& action, const std::string& unit,
                                const std::string& error) const {
    AdsInfo(TAG + "Failed to " + action + " ad unit " + unit + (error.empty() ? "" : ": " + error));
}

// --- SDK and banner ---

void QV_AdsListener::OnSdkInitializedEvent() {
    // The pools wait for the SDK to report that it is initialized; being enabled is not enough to
    // start them.
    if (QV_AdsManager* manager = Manager()) manager->StartAdsPool();
}

void QV_AdsListener::OnAdLoadedEvent(const std::string& unit, float height) {
    AdsInfo(TAG + "OnAdLoadedEvent: " + unit + " height: " + AdsNumber(height));
    if (QV_AdsManager* manager = Manager()) {
        manager->AdsLoad(unit);
        manager->BannerLoaded(unit);
    }
}

void QV_AdsListener::OnAdFailedEvent(const std::string& unit, const std::string& error) {
    LogFailure("load banner", unit, error);
    // The error text serves the log alone; the manager gets the unit id, so that it fetches this
    // same banner unit again.
    if (QV_AdsManager* manager = Manager()) manager->FetchBanner(unit, true);
}

// Clicking, expanding and collapsing a banner change nothing in the manager; these handlers only
// leave a trace.
void QV_AdsListener::OnAdClickedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnAdClickedEvent: " + unit);
}

void QV_AdsListener::OnAdExpandedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnAdExpandedEvent: " + unit);
}

void QV_AdsListener::OnAdCollapsedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnAdCollapsedEvent: " + unit);
}

// --- Interstitials ---

void QV_AdsListener::OnInterstitialLoadedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnInterstitialLoadedEvent: " + unit);
    // The manager can be there without a pool, so both are tested. With either missing, the load
    // is traced and goes no further.
    if (QV_AdsManager* manager = Manager(); manager && manager->Pool_Inter)
        manager->Pool_Inter->LoadIntAds(unit);
}

void QV_AdsListener::OnInterstitialFailedEvent(const std::string& unit, const std::string& error) {
    LogFailure("load interstitial", unit, error);
    if (QV_AdsManager* manager = Manager(); manager && manager->Pool_Inter)
        manager->Pool_Inter->LoadFail(unit);
}

// The interstitial pool learns of a showing when the ad goes up, while the video pool is told only
// once the video has closed or could not play. Dismissing an interstitial therefore reaches the
// manager alone.
void QV_AdsListener::OnInterstitialShownEvent(const std::string& unit) {
    AdsInfo(TAG + "OnInterstitialShownEvent: " + unit);
    QV_AdsManager* manager = Manager();
    if (!manager) return;
    manager->OnInterstitialShownEvent();
    if (manager->Pool_Inter) manager->Pool_Inter->AdsInterShown(unit, false);
}

void QV_AdsListener::OnInterstitialClickedEvent(const std::string& unit) {
    AdsInfo("OnInterstitialClickedEvent: " + unit);
}

void QV_AdsListener::OnInterstitialDismissedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnInterstitialDismissedEvent: " + unit);
    if (QV_AdsManager* manager = Manager()) manager->OnInterstitialDismissedEvent();
}

void QV_AdsListener::OnInterstitialExpiredEvent(const std::string& unit) {
    AdsInfo(TAG + "OnInterstitialExpiredEvent: " + unit);
    if (QV_AdsManager* manager = Manager(); manager && manager->Pool_Inter)
        manager->Pool_Inter->AdsInterExpired(unit);
}

// --- Rewarded videos ---

void QV_AdsListener::OnRewardedVideoLoadedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnRewardedVideoLoadedEvent: " + unit);
    if (QV_AdsManager* manager = Manager(); manager && manager->Pool_Video)
        manager->Pool_Video->LoadAds(unit);
}

void QV_AdsListener::OnRewardedVideoFailedEvent(const std::string& unit, const std::string& error) {
    LogFailure("load rewarded video", unit, error);
    if (QV_AdsManager* manager = Manager(); manager && manager->Pool_Video)
        manager->Pool_Video->LoadFail(unit);
}

// For the manager a video that cannot play ends like a closed one, so a request to show it still
// comes to an end. The pool can tell the cases apart by the flag: true here, false after an
// ordinary close.
void QV_AdsListener::OnRewardedVideoFailedToPlayEvent(const std::string& unit,
                                                      const std::string& error) {
    LogFailure("play rewarded video", unit, error);
    QV_AdsManager* manager = Manager();
    if (!manager) return;
    if (manager->Pool_Video) manager->Pool_Video->AdsShown(unit, true);
    manager->OnRewardedVideoClosedEvent();
}

void QV_AdsListener::OnRewardedVideoShownEvent(const std::string& unit) {
    AdsInfo(TAG + "OnRewardedVideoShownEvent: " + unit);
}

void QV_AdsListener::OnRewardedVideoClickedEvent(const std::string& unit) {
    AdsInfo("OnRewardedVideoClickedEvent: " + unit);
}

// Currency and amount go to the log only. The manager learns that a reward was earned but not how
// much, so amounts of 5 and 10 have the same effect.
void QV_AdsListener::OnRewardedVideoReceivedRewardEvent(const std::string& unit,
                                                        const std::string& label, float amount) {
    AdsInfo(TAG + "OnRewardedVideoReceivedRewardEvent for ad unit id " + unit +
            " currency:" + label + " amount:" + AdsNumber(amount));
    if (QV_AdsManager* manager = Manager()) manager->OnRewardedVideoReceivedRewardEvent();
}

// Closing does not say whether the reward was earned; that comes as an event of its own.
void QV_AdsListener::OnRewardedVideoClosedEvent(const std::string& unit) {
    AdsInfo(TAG + "OnRewardedVideoClosedEvent: " + unit);
    QV_AdsManager* manager = Manager();
    if (!manager) return;
    manager->OnRewardedVideoClosedEvent();
    if (manager->Pool_Video) manager->Pool_Video->AdsShown(unit, false);
}

void QV_AdsListener::OnRewardedVideoExpiredEvent(const std::string& unit) {
    AdsInfo(TAG + "OnRewardedVideoExpiredEvent: " + unit);
}

void QV_AdsListener::OnRewardedVideoLeavingApplicationEvent(const std::string& unit) {
    AdsInfo(TAG + "OnRewardedVideoLeavingApplicationEvent: " + unit);
}

// --- Consent dialog ---

void QV_AdsListener::OnConsentDialogLoadedEvent() {
    AdsInfo(TAG + "OnConsentDialogLoadedEvent: dialog loaded");
    // Loading and showing are separate steps, and a loaded dialog is shown at once. The test
    // covers an event that arrives when the listener is disconnected.
    if (_sdk) _sdk->ShowConsentDialog();
}

void QV_AdsListener::OnConsentDialogFailedEvent(const std::string& error) {
    AdsInfo(TAG + "OnConsentDialogFailedEvent: " + error);
    // A failed load is repeated only while the SDK still wants the dialog shown; once it does not,
    // the attempts end here.
    if (_sdk && _sdk->ShouldShowConsentDialog()) _sdk->LoadConsentDialog();
}

// This event carries no answer from the player, so there is nothing to pass on.
void QV_AdsListener::OnConsentDialogShownEvent() {
    AdsInfo(TAG + "OnConsentDialogShownEvent: dialog shown");
}
