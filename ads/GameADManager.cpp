// The game's ads: placements, rewarded videos and their listeners, the banner, consent.
#include "ads/GameADManager.h"

#include <algorithm>

#include "ads/QV_AdsManager.h"
#include "frame/GlobalConst.h"
#include "frame/Scheduler.h"
#include "frame/SoundManager.h"
#include "host/data/Json.h"
#include "host/runtime/Host.h"
#include "persistence/PlayerData.h"
#include "sdk/MediationSdk.h"
#include "sdk/SampleAdUI.h"
#include "sdk/SimulatedMediationSdk.h"

namespace {
// Asked for anew at each use, so no pointer to the ad manager is held here between calls.
QV_AdsManager* Ads() {
    return QV_AdsManager::Instance();
}

// A full list loses its oldest entry first: with 64 kept, the 65th request pushes out the 1st and
// the size stays 64.
void Remember(std::vector<std::string>& requests, const std::string& request) {
    if (requests.size() >= GameADManager::kRequestsKept) requests.erase(requests.begin());
    requests.push_back(request);
}
}  // namespace

// Finds the registered manager or creates one on first use. The result is null without a host,
// without a "Main" node or after the host has quit, so callers must be ready for that during
// teardown.
GameADManager* GameADManager::Instance() {
    if (!host::Host::HasCurrent()) return nullptr;
    host::Host& h = host::Host::Current();
    auto& registry = h.GetSingletons();
    if (auto* c = registry.Registered(typeid(GameADManager))) return static_cast<GameADManager*>(c);
    // Unlike the other component managers it sits on "Main" itself, not on a child of it.
    host::Node* main = h.GetScene().Find("/Main");
    if (!main || h.HasQuit()) return nullptr;
    main->AddComponent<GameADManager>();
    // The registry decides which instance counts: OnCreated registers the new component, and the
    // answer is read back from there.
    return static_cast<GameADManager*>(registry.Registered(typeid(GameADManager)));
}

void GameADManager::OnCreated() {
    auto& registry = GetHost().GetSingletons();
    // The first instance keeps the slot; a second one stays unregistered while the first is there.
    if (!registry.Registered(typeid(GameADManager))) registry.Register(typeid(GameADManager), this);
}

void GameADManager::OnQuit() {
    GetHost().GetSingletons().Unregister(typeid(GameADManager));
}

void GameADManager::OnDestroyed() {
    // The SDK may have gone first, when the host shuts down.
    if (sdk::SimulatedMediationSdk* sim = sdk::FindSimulatedMediation()) {
        sim->OnScreenChanged.Unsubscribe(
            host::Callback<>::Bind(this, &GameADManager::SampleAdScreenChanged));
    }
    Scheduler::Instance().RemoveTimer(host::Callback<>::Bind(this, &GameADManager::ShowBanner));
    Scheduler::Instance().RemoveTimer(host::Callback<>::Bind(this, &GameADManager::HideBanner));
    if (QV_AdsManager* ads = Ads()) {
        if (ads->IncentivizedAdClose ==
            host::Callback<bool>::Bind(this, &GameADManager::RewardVideoCallBack)) {
            ads->IncentivizedAdClose = {};
        }
    }
    GetHost().GetSingletons().UnregisterIf(typeid(GameADManager), this);
}

// A resume leaves the flag alone, so ResumeFollowsOwnAd keeps answering for the pause that has
// just ended until the next one begins.
void GameADManager::OnAppPause(bool paused) {
    // Each pause says whether it began with one of our own full-screen ads going up.
    if (paused) _pausedForOwnAd = sdk::MediationBinding().FullScreenAdOnScreen();
}

bool GameADManager::ResumeFollowsOwnAd() const {
    return _pausedForOwnAd;
}

bool GameADManager::FullScreenAdUp() const {
    return sdk::MediationBinding().FullScreenAdOnScreen();
}

// The overlay is not built at the start, which would make the first frame wait for it: it is
// built in the first frame that finds its template read ahead (a frame or two later), or when the
// SDK first puts something on screen, if that comes first (no workers read ahead).
void GameADManager::OnFrame() {
    if (!_sampleAdsBuilt &&
        GetHost().Resources().Cached(sdk::SampleAdUI::TEMPLATE, host::AssetKind::Template)) {
        ShowSampleAds();
    }
}

void GameADManager::SampleAdScreenChanged() {
    sdk::SimulatedMediationSdk* sim = sdk::FindSimulatedMediation();
    if (!_sampleAdsBuilt && sim &&
        (sim->AdOnScreen().kind != sdk::SampleAdKind::None || !sim->VisibleBanners().empty())) {
        ShowSampleAds();
    }
}

void GameADManager::ShowSampleAds() {
    // What our simulated SDK puts on screen, drawn over the game on the UI root's top canvas
    // (BuildUIRoot, frame/Main.h); its buttons click as the game's do.
    _sampleAdsBuilt = true;
    host::Node* canvas = host::Host::Current().GetScene().Find(kAdCanvas);
    if (sdk::SampleAdUI* screen = sdk::SampleAdUI::Ensure(canvas)) {
        screen->onButtonClick = [] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayClick(GlobalConst::SOUND_UI_JUMP);
            }
        };
    }
}

void GameADManager::Initialize() {
    QV_AdsManager* ads = Ads();
    if (!ads) return;
    ads->Initialize();
    if (sdk::SimulatedMediationSdk* sim = sdk::SimulatedMediation()) {
        sim->OnScreenChanged.Subscribe(
            host::Callback<>::Bind(this, &GameADManager::SampleAdScreenChanged));
        // Read in the background: the first ad's frame only copies it.
        GetHost().Resources().Prefetch(sdk::SampleAdUI::TEMPLATE, host::AssetKind::Template);
    }
    ads->IncentivizedAdClose =
        host::Callback<bool>::Bind(this, &GameADManager::RewardVideoCallBack);
    const PlayerData* data = PlayerData::Instance();
    _consentGranted = data && data->GetGDPRConsent() == GdprConsent::Accepted;
    ForwardConsent(_consentGranted);
}

void GameADManager::ShowInterstitial(const std::string& eventtype) {
    Remember(_interstitialRequests, eventtype);
    QV_AdsManager* ads = Ads();
    if (ads && ads->isInterstitialReady()) ads->ShowInterstitial("default");
}

void GameADManager::ShowBanner() {
    _bannerShown = true;
    if (QV_AdsManager* ads = Ads()) ads->ShowBannerAd();
    Scheduler::Instance().AddTimer(25, false,
                                   host::Callback<>::Bind(this, &GameADManager::HideBanner));
}

void GameADManager::HideBanner() {
    _bannerShown = false;
    if (QV_AdsManager* ads = Ads()) ads->HideBannerAd();
    Scheduler::Instance().AddTimer(5, false,
                                   host::Callback<>::Bind(this, &GameADManager::ShowBanner));
}

// Ends the cycle by removing whichever timer is pending. The banner and _bannerShown stay as they
// were at that moment.
void GameADManager::HideBannerByLogic() {
    Scheduler::Instance().RemoveTimer(host::Callback<>::Bind(this, &GameADManager::ShowBanner));
    Scheduler::Instance().RemoveTimer(host::Callback<>::Bind(this, &GameADManager::HideBanner));
}

bool GameADManager::HaveRewardState() const {
    QV_AdsManager* ads = Ads();
    return ads && ads->isVideoReady();
}

bool GameADManager::ShowAwardVideo(const std::string& eventtype) {
    Remember(_awardVideoRequests, eventtype);
    // A true result also means that the ad manager exists, which is why Ads() is used unchecked
    // below.
    if (!HaveRewardState()) return false;
    // Set before the show, since RewardVideoCallBack reads the placement from here. A refused
    // request leaves the earlier placement untouched.
    curEventType = eventtype;
    Ads()->ShowIncentivized(curEventType);
    return true;
}

void GameADManager::RewardVideoCallBack(bool state) {
    // A copy: a listener may come or go while the outcome is told.
    const std::vector<AwardVideoListener> listeners = eventAwardVideoCallBack;
    // Copied as well: a listener that starts another video changes curEventType, and those after
    // it must still hear the old placement.
    const std::string placement = curEventType;
    for (const AwardVideoListener& listener : listeners) listener(placement, state);
}

void GameADManager::AddAwardVideoListener(const AwardVideoListener& listener) {
    eventAwardVideoCallBack.push_back(listener);
}

void GameADManager::RemoveAwardVideoListener(const AwardVideoListener& listener) {
    auto it = std::find(eventAwardVideoCallBack.rbegin(), eventAwardVideoCallBack.rend(), listener);
    // std::next(it).base() is the forward iterator to the element the reverse iterator stands on.
    // In [A, B, A], removing A erases index 2 and leaves [A, B].
    if (it != eventAwardVideoCallBack.rend()) eventAwardVideoCallBack.erase(std::next(it).base());
}

void GameADManager::AcceptGdpr() {
    Answer(true);
}

void GameADManager::RejectGdpr() {
    Answer(false);
}

void GameADManager::Answer(bool granted) {
    _consentGranted = granted;
    GetHost().GetLog().Info(granted ? "QV_AdsSDK consent granted" : "QV_AdsSDK consent declined");
    // The answer is saved before it is forwarded, so it is kept even when there is no ad manager,
    // and Initialize can pass it on in the next run.
    if (PlayerData* data = PlayerData::Instance()) {
        data->SetGDPRConsent(granted ? GdprConsent::Accepted : GdprConsent::Declined);
        data->SaveGDPRConsent();
    }
    ForwardConsent(granted);
}

void GameADManager::ForwardConsent(bool granted) {
    QV_AdsManager* ads = Ads();
    if (!ads) return;
    if (granted) {
        ads->AcceptGdpr();
    } else {
        ads->RejectGdpr();
    }
}

void GameADManager::Describe(host::Json& out) const {
    out.Set("consentGranted", _consentGranted);
    out.Set("bannerShown", _bannerShown);
}
