// The ad manager's banner: requested once when the pools start and again after failures (three
// retries in a row at most); its visibility follows what the game asks for.
#include "ads/AdsTrace.h"
#include "ads/QV_AdsManager.h"

namespace {
// Requests, shows and hides the group's banners. Two maps record which units are loaded and shown,
// and BannerShow keeps what the game last asked for, so a banner that loads late still follows
// that wish through BannerLoaded. ShowBanner acts only on units AdsLoad has recorded as loaded.
constexpr int kBannerMaxWidth = 320;
constexpr int kBannerMaxHeight = 50;
}  // namespace

void QV_AdsManager::ShowBannerAd() {
    if (SdkRuns()) ShowBanner(true);
}

void QV_AdsManager::HideBannerAd() {
    if (SdkRuns() && isStarted) ShowBanner(false);
}

void QV_AdsManager::DestroyBannerAd() {
    AdsInfo("QV_AdsSDK DestroyBanner");
    if (!SdkRuns()) return;
    for (const std::string& unit : _currentAdsUnits()._bannerAdUnits)
        sdk::MediationBinding().DestroyBanner(unit);
}

void QV_AdsManager::FetchBanner(const std::string& adUnitId, bool isCount) {
    sdk::MediationSdk& sdk = sdk::MediationBinding();
    if (!sdk.IsSdkInitialized()) {
        AdsInfo("QV_AdsSDK 广告sdk未启动！@ FetchBanner");
        return;
    }
    const std::vector<std::string>& banners = _currentAdsUnits()._bannerAdUnits;
    if (banners.empty()) return;
    if (isCount) {
        // One count serves all banner units. With CONST_FetchTimes at 3, counted calls raise it to
        // 1, 2 and 3 and send requests; the next makes 4, resets it to 0 and sends none.
        if (++BannerFetchTime > CONST_FetchTimes) {
            BannerFetchTime = 0;
            return;
        }
    } else {
        BannerFetchTime = 0;
    }
    if (!adUnitId.empty()) {
        sdk.RequestBanner(adUnitId, BannerPosition, kBannerMaxWidth, kBannerMaxHeight);
        return;
    }
    for (const std::string& unit : banners)
        sdk.RequestBanner(unit, BannerPosition, kBannerMaxWidth, kBannerMaxHeight);
}

void QV_AdsManager::AdsLoad(const std::string& unit) {
    AdsInfo("QV_AdsSDK 记录加载到广告：" + unit);
    _adUnitToLoadedMapping[unit] = true;
}

void QV_AdsManager::BannerLoaded(const std::string& unit) {
    // A wanted banner is only marked as shown, with no show call. An unwanted one is hidden
    // without being marked, so that a later ShowBanner(true) can pick it.
    if (BannerShow) {
        _adUnitToShownMapping[unit] = true;
    } else {
        sdk::MediationBinding().ShowBanner(unit, false);
    }
}

void QV_AdsManager::ShowBanner(bool isShow) {
    if (!isStarted) return;
    BannerShow = isShow;
    sdk::MediationSdk& sdk = sdk::MediationBinding();
    for (const std::string& unit : _currentAdsUnits()._bannerAdUnits) {
        const bool loaded = _adUnitToLoadedMapping[unit];
        // A reference into the map, so the assignments below are stored.
        bool& shown = _adUnitToShownMapping[unit];
        if (isShow && loaded && !shown) {
            AdsInfo("QV_AdsSDK ShowBanner  @  " + unit);
            sdk.ShowBanner(unit, true);
            shown = true;
            // Showing stops after one banner per call, while hiding runs through the whole list.
            return;
        }
        if (!isShow && loaded && shown) {
            AdsInfo("QV_AdsSDK HideBanner  @  " + unit);
            sdk.ShowBanner(unit, false);
            shown = false;
        }
    }
}
