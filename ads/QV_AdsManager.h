// QV_AdsManager: the game's layer over the ad-mediation SDK, its banner and its two pools.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADType.h"
#include "ads/AdsUnits.h"
#include "ads/AdsUnitsGroup.h"
#include "ads/AdsUnitsSettings.h"
#include "ads/CallBackType.h"
#include "ads/QV_AdsPool_Inter.h"
#include "ads/QV_AdsPool_Video.h"
#include "frame/MonoSingleton.h"
#include "host/core/Callback.h"
#include "host/motion/Sequence.h"
#include "sdk/MediationSdk.h"

class QV_AdsListener;

// The game's layer over the ad-mediation SDK: starts it with the ad units of the platform group,
// keeps one banner (with a few load retries) and two pools of full-screen ads, one of
// interstitials and one of rewarded videos, whose units are requested one per tick. Its listener
// component, on the same node, routes the SDK's events here and to the pools. The game reaches it
// through GameADManager only.
class QV_AdsManager : public MonoSingleton<QV_AdsManager> {
  public:
    AdsUnitsGroup _AdsUnitsGroup = AdsUnitsGroup::Android;
    // Every id of the group, registered false by Initialize; banners turn true once loaded...
    std::map<std::string, bool> _adUnitToLoadedMapping;
    // ... and while shown.
    std::map<std::string, bool> _adUnitToShownMapping;
    sdk::BannerPosition BannerPosition = sdk::BannerPosition::BottomCenter;
    std::string currentAdscene = "default";    // tag of the last full-screen show request
    bool isOpenAd = false;                     // a full-screen ad was asked for and has not ended
    host::Callback<bool> IncentivizedAdClose;  // true: the reward; false: closed or failed
    host::Callback<> OnInterstitiaClose;
    host::Callback<> _GDPRCallBack;
    AdsUnits adsUnits_Android = AdsUnitsSettings::Android();
    AdsUnits adsUnits_IOS = AdsUnitsSettings::IOS();
    AdsUnits adsUnits_Test = AdsUnitsSettings::Test();
    int32_t BannerFetchTime = 0;  // banner load retries used
    bool BannerShow = false;      // the game wants the banner visible
    int32_t CONST_FetchTimes = 3;
    bool isStarted = false;
    std::unique_ptr<QV_AdsPool_Inter> Pool_Inter;  // both made when the SDK is initialised
    std::unique_ptr<QV_AdsPool_Video> Pool_Video;
    bool LocationAware = false;
    QV_AdsListener* adsListener = nullptr;

    // What GameADManager uses.
    void Initialize();
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitial(const std::string& tag);
    bool isInterstitialReady();
    // isOpenAd is set even when no video can be shown.
    void ShowIncentivized(const std::string& tag);
    // Also sends ready videos the SDK can no longer play back to waiting.
    bool isVideoReady();
    void AcceptGdpr();
    void RejectGdpr();

    // The rest of the ad layer's surface.
    void DestroyBannerAd();
    void SetPrivacy(bool isAccept);
    void ShowGDPR();
    bool CheckPlatform() const;
    bool IsAvailable(ADType type);
    void CallBackAction(ADType adsType, CallBackType callBackType);
    void InterstitialCallBack(CallBackType type);
    void IncentivizedCallBack(CallBackType type);
    AdsUnits& _currentAdsUnits();

    void OnRewardedVideoReceivedRewardEvent();
    void OnRewardedVideoClosedEvent();
    void OnRewardedVideoFailedToPlayEvent();
    void OnRewardedVideoShownEvent() {}
    void OnInterstitialFailedEvent() {}
    void OnInterstitialShownEvent();
    void OnInterstitialDismissedEvent();
    void OnInterstitialExpiredEvent() { isOpenAd = false; }

    // Called by the listener.
    // Makes both pools and starts their fetch ticks 0.1 s later, then requests the banner.
    void StartAdsPool();
    // Requests `adUnitId`, or every banner of the group when it is empty. With `isCount` it is a
    // retry after a failure: the fourth in a row is not made and the count starts again.
    void FetchBanner(const std::string& adUnitId, bool isCount);
    // Records that the banner `unit` has loaded.
    void AdsLoad(const std::string& unit);
    // Hides a banner that loaded while the game does not want one.
    void BannerLoaded(const std::string& unit);
    // Shows the first loaded hidden banner, or hides every shown one.
    void ShowBanner(bool isShow);

  protected:
    void OnCreated() override;
    void OnAppPause(bool paused) override;
    void OnDestroyed() override;

  private:
    // The Android or iPhone guards of the show and banner operations hold wherever the mediation
    // SDK runs; ours runs on every platform.
    static bool SdkRuns() { return true; }
    // Drops empty and repeated ids from the current group (with a warning naming each), so that
    // every id is registered, prepared and pooled once.
    void KeepUsableUnits();
    std::vector<std::string> MediatedNetworks() const;
    host::Sequence StartPoolsLater();
    host::Sequence FetchTicks(QV_AdsPool& pool);

    std::vector<host::SequenceHandle> _sequences;
};
