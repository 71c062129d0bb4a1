// The ad manager: start-up with the group's units, the pools' fetch ticks, showing, consent.
#include "ads/QV_AdsManager.h"

#include <set>

#include "ads/AdsTrace.h"
#include "ads/MediatedNetworkConfiguration.h"
#include "ads/QV_AdsListener.h"
#include "host/runtime/Host.h"

namespace {
// Starts the mediation SDK with the current group's ad units, then runs the two full-screen pools
// on timed sequences and answers the game's show, readiness and consent requests. Initialize
// cleans and registers the units before the SDK gets them. StartAdsPool needs an initialised SDK,
// since its banner request is dropped otherwise, and builds the pools that the show and readiness
// methods look at. Until then those methods find null pools and report nothing ready. isStarted
// keeps start-up to one run, and _sequences holds the handles that OnDestroyed stops.
constexpr float kFetchInterval = 5;  // seconds between two requests of a pool
constexpr float kPoolStartDelay = 0.1f;
}  // namespace

void QV_AdsManager::OnCreated() {
    MonoSingleton::OnCreated();
    sdk::MediationBinding();
}

void QV_AdsManager::OnAppPause(bool paused) {
    sdk::MediationBinding().OnApplicationPause(paused);
}

// The fetch sequences hold references to the pools, so they are stopped here, before the manager's
// members are destroyed.
void QV_AdsManager::OnDestroyed() {
    MonoSingleton::OnDestroyed();
    for (host::SequenceHandle handle : _sequences) GetHost().Sequences().Stop(handle);
    _sequences.clear();
    if (adsListener) adsListener->Destroy();
    adsListener = nullptr;
}

void QV_AdsManager::Initialize() {
    if (isStarted) return;
    if (!adsListener) adsListener = &GetNode().AddComponent<QV_AdsListener>();
    isStarted = true;

    // Cleaning comes before registration, so the maps and the SDK get the same lists.
    KeepUsableUnits();
    const AdsUnits& units = _currentAdsUnits();
    for (const auto* list :
         {&units._bannerAdUnits, &units._interstitialAdUnits, &units._rewardedVideoAdUnits}) {
        for (const std::string& unit : *list) {
            _adUnitToLoadedMapping[unit] = false;
            _adUnitToShownMapping[unit] = false;
        }
    }

    sdk::MediationConfiguration configuration;
    if (!units._interstitialAdUnits.empty())
        configuration.adUnitId = units._interstitialAdUnits.front();
    configuration.logLevel = "debug";
    configuration.mediatedNetworks = MediatedNetworks();

    sdk::MediationSdk& sdk = sdk::MediationBinding();
    sdk.InitializeSdk(configuration);
    sdk.EnableLocationSupport(LocationAware);
    sdk.LoadBannerPlugin(units._bannerAdUnits);
    sdk.LoadInterstitialPlugin(units._interstitialAdUnits);
    sdk.LoadRewardedVideoPlugin(units._rewardedVideoAdUnits);
}

void QV_AdsManager::KeepUsableUnits() {
    AdsUnits& units = _currentAdsUnits();
    const std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"_bannerAdUnits", &units._bannerAdUnits},
        {"_interstitialAdUnits", &units._interstitialAdUnits},
        {"_rewardedVideoAdUnits", &units._rewardedVideoAdUnits},
    };
    // One set serves all three lists, so an id is kept only where it first appears. Banners {a,
    // "", a} and interstitials {a, b} become {a} and {b}, with three warnings.
    std::set<std::string> seen;
    for (const auto& [name, list] : lists) {
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string& unit = (*list)[i];
            if (unit.empty()) {
                AdsWarning("QV_AdsSDK 广告位id为空，已跳过：" + std::string(name) + "[" +
                           std::to_string(i) + "]");
            } else if (!seen.insert(unit).second) {
                AdsWarning("QV_AdsSDK 广告位id重复，已跳过：" + unit);
            } else {
                kept.push_back(unit);
            }
        }
        *list = std::move(kept);
    }
}

std::vector<std::string> QV_AdsManager::MediatedNetworks() const {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < GetNode().ComponentCount(); ++i) {
        // The cast gives null for the node's other components, and inactive configurations are
        // left out, so the result may be empty.
        auto* network = dynamic_cast<MediatedNetworkConfiguration*>(GetNode().ComponentAt(i));
        if (network && network->IsActiveAndEnabled()) options.push_back(network->Options);
    }
    return options;
}

void QV_AdsManager::StartAdsPool() {
    // Pool_Inter doubles as the started flag. Building the pools a second time would free the ones
    // the running fetch sequences refer to.
    if (Pool_Inter) {
        AdsWarning("QV_AdsSDK 广告池已启动，忽略重复的sdk初始化回调");
        return;
    }
    const AdsUnits& units = _currentAdsUnits();
    Pool_Inter = std::make_unique<QV_AdsPool_Inter>();
    Pool_Inter->Init(units._interstitialAdUnits, kFetchInterval);
    Pool_Video = std::make_unique<QV_AdsPool_Video>();
    Pool_Video->Init(units._rewardedVideoAdUnits, kFetchInterval);
    _sequences.push_back(GetHost().Sequences().Start(GetNode(), StartPoolsLater()));
    FetchBanner("", false);
}

host::Sequence QV_AdsManager::StartPoolsLater() {
    co_await host::WaitSeconds{kPoolStartDelay};
    host::Sequencer& sequences = GetHost().Sequences();
    _sequences.push_back(sequences.Start(GetNode(), FetchTicks(*Pool_Inter)));
    _sequences.push_back(sequences.Start(GetNode(), FetchTicks(*Pool_Video)));
}

// Has no exit of its own, so `pool` must outlive the sequence. The request comes before the wait:
// with a start delay of 0.1 s and an interval of 5 s, the ticks fall at about 0.1, 5.1 and 10.1 s.
host::Sequence QV_AdsManager::FetchTicks(QV_AdsPool& pool) {
    for (;;) {
        pool.AdsLoad();
        co_await host::WaitSeconds{pool.IntervalTime};
    }
}

// The tag is kept even when nothing is ready, but isOpenAd is set only after a show was asked for.
void QV_AdsManager::ShowInterstitial(const std::string& tag) {
    AdsInfo("QV_AdsSDK ShowInter");
    if (!SdkRuns()) return;
    currentAdscene = tag;
    if (isInterstitialReady()) {
        Pool_Inter->ShowAds();
        isOpenAd = true;
    }
}

bool QV_AdsManager::isInterstitialReady() {
    return Pool_Inter && Pool_Inter->IsAdsReady();
}

void QV_AdsManager::ShowIncentivized(const std::string& tag) {
    AdsInfo("QV_AdsSDK ShowVideo  " + AdsText(sdk::MediationBinding().CanCollectPersonalInfo()));
    if (!SdkRuns()) return;
    currentAdscene = tag;
    isOpenAd = true;
    if (isVideoReady()) Pool_Video->ShowAds();
}

bool QV_AdsManager::isVideoReady() {
    return Pool_Video && Pool_Video->IsAdsReady();
}

// For videos this is more than a query, because isVideoReady may move units back to waiting. Types
// other than the two full-screen ones give false.
bool QV_AdsManager::IsAvailable(ADType type) {
    if (!SdkRuns() || !sdk::MediationBinding().IsSdkInitialized()) return false;
    if (type == ADType::Interstitial) return isInterstitialReady();
    if (type == ADType::Incentivized) return isVideoReady();
    return false;
}

bool QV_AdsManager::CheckPlatform() const {
    const std::string platform = GetHost().PlatformName();
    return platform != "Android" && platform != "iPhone";
}

// Returns a reference so that KeepUsableUnits can trim the lists in place. A group other than
// Android or IOS falls to the test units.
AdsUnits& QV_AdsManager::_currentAdsUnits() {
    switch (_AdsUnitsGroup) {
        case AdsUnitsGroup::Android:
            return adsUnits_Android;
        case AdsUnitsGroup::IOS:
            return adsUnits_IOS;
        default:
            return adsUnits_Test;
    }
}

void QV_AdsManager::AcceptGdpr() {
    sdk::MediationBinding().GrantConsent();
}

void QV_AdsManager::RejectGdpr() {
    sdk::MediationBinding().RevokeConsent();
}

void QV_AdsManager::SetPrivacy(bool isAccept) {
    sdk::MediationSdk& sdk = sdk::MediationBinding();
    if (isAccept) {
        sdk.GrantConsent();
    } else {
        sdk.RevokeConsent();
    }
    // CanCollectPersonalInfo is read after the consent change, so the log shows the resulting
    // state.
    AdsInfo("QV_AdsSDK " + AdsText(isAccept) +
            " : cancollectinfo = " + AdsText(sdk.CanCollectPersonalInfo()));
}

void QV_AdsManager::ShowGDPR() {
    _GDPRCallBack();
}
