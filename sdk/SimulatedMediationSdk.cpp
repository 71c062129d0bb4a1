// The simulated mediation SDK's timers and posted events, start-up, plugins and consent dialog.
#include "sdk/SimulatedMediationSdk.h"

#include <algorithm>

#include "host/core/StableSort.h"
#include "host/runtime/Host.h"

namespace sdk {

namespace {
// Runs the SDK from the host's frame: After stores delayed work, Post stores events, and OnFrame
// works through both along with the ad on screen. Start-up and the consent dialog use the same two
// queues, so their callers hear back from a later step and not from within the call. The clock is
// the host's game time.
constexpr const char* kTag = "MediationSdk";
// Keeps our chances apart from the game's own stream while following the same seed.
constexpr uint64_t kStreamSalt = 0x5A4D504C45414453ull;
constexpr float kConsentDialogDelay = 0.2f;
}  // namespace

void SimulatedMediationSdk::OnCreated() {
    host::Host& h = GetHost();
    // The generator is seeded from the host's seed, so the same seed and the same order of draws
    // give the same ad outcomes.
    random_.Seed(h.Seed() ^ kStreamSalt);
    settings_ = ReadSampleAdSettings(h);
}

double SimulatedMediationSdk::Now() const {
    return GetHost().GetClock().Time();
}

void SimulatedMediationSdk::Trace(const std::string& line) const {
    GetHost().GetLog().Info(line, kTag);
}

void SimulatedMediationSdk::After(float seconds, host::Function<void()> run) {
    // A negative delay counts as zero. The sequence number records the order of the calls for
    // timers due at the same time.
    timers_.push_back({Now() + std::max(seconds, 0.0f), nextSeq_++, std::move(run)});
}

void SimulatedMediationSdk::Post(host::Function<void()> raise) {
    posted_.push_back(std::move(raise));
}

void SimulatedMediationSdk::OnFrame() {
    // The resume our last ad sent has now reached every component.
    if (resumeArrived_) {
        resumeArrived_ = resumeSent_ = false;
        // Stays true if another ad went up in the meantime, as the app is then still behind an ad.
        inBackgroundForAd_ = screen_.kind != SampleAdKind::None;
    }
    // Timers run before RaisePosted so that an event posted by a due timer goes out in the same
    // frame.
    RunDueTimers();
    AdvanceScreen();
    RaisePosted();
}

void SimulatedMediationSdk::OnAppPause(bool paused) {
    // Only noted here, because other components may still be waiting for this same resume; OnFrame
    // clears the flags afterwards.
    if (!paused && resumeSent_) resumeArrived_ = true;
}

void SimulatedMediationSdk::RunDueTimers() {
    const double now = Now();
    // Due timers are moved out before any of them runs, since a callback may call After and grow
    // timers_ in the middle of the walk. Such a new timer waits for the next frame, even with no
    // delay.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<const Timer*> order;
    for (const Timer& t : due) order.push_back(&t);
    host::StableSort(order, [](const Timer* a, const Timer* b) {
        // Timers late in the same frame still run by due time: one due at 4.5 goes before one due
        // at 5.0, whichever was set first.
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (const Timer* t : order) t->run();
}

void SimulatedMediationSdk::RaisePosted() {
    // Events a listener causes wait for the next frame, so no listener can keep this one going.
    std::vector<host::Function<void()>> now;
    now.swap(posted_);
    for (const auto& raise : now) raise();
}

void SimulatedMediationSdk::InitializeSdk(const MediationConfiguration& configuration) {
    if (initStarted_) {
        Trace("already initialised, ignored");
        return;
    }
    // Set at once, whereas initialized_ waits for the delay, so a second call in between is
    // ignored too.
    initStarted_ = true;
    Trace("initialising for ad unit " + configuration.adUnitId);
    After(settings_.initDelay, [this] {
        // Set before the event is posted, so a listener of Initialized can request ads straight
        // away.
        initialized_ = true;
        Trace("initialised");
        Post([this] { events_.Initialized.Raise(); });
    });
}

// Units add up over several calls and repeats merge; this can be called before start-up has
// finished.
void SimulatedMediationSdk::LoadBannerPlugin(const std::vector<std::string>& units) {
    bannerUnits_.insert(units.begin(), units.end());
}

void SimulatedMediationSdk::LoadInterstitialPlugin(const std::vector<std::string>& units) {
    interstitialUnits_.insert(units.begin(), units.end());
}

void SimulatedMediationSdk::LoadRewardedVideoPlugin(const std::vector<std::string>& units) {
    videoUnits_.insert(units.begin(), units.end());
}

void SimulatedMediationSdk::LoadConsentDialog() {
    After(kConsentDialogDelay, [this] {
        // The setting is read when the timer fires, so a change made during the delay counts.
        if (settings_.consentDialog) {
            Post([this] { events_.ConsentDialogLoaded.Raise(); });
        } else {
            Post([this] { events_.ConsentDialogFailed.Raise("consent dialog not needed"); });
        }
    });
}

void SimulatedMediationSdk::ShowConsentDialog() {
    // The sample SDK has no dialog of its own to draw: the game's consent screen asks instead.
    if (settings_.consentDialog) Post([this] { events_.ConsentDialogShown.Raise(); });
}

void SimulatedMediationSdk::Describe(host::Json& out) const {
    // Indexed by the value of SampleAdKind, so the names must keep the order of that enum.
    static const char* const kKinds[] = {"none", "interstitial", "rewardedVideo"};
    out.Set("initialized", initialized_);
    out.Set("appPaused", appPaused_);
    out.Set("locationSupport", locationSupport_);
    out.Set("onScreen", kKinds[static_cast<int>(screen_.kind)]);
    if (screen_.kind != SampleAdKind::None) {
        out.Set("unit", screen_.unit);
        out.Set("closable", screen_.closable);
        out.Set("rewardEarned", screen_.rewardEarned);
    }
    host::Json banners = host::Json::MakeArray();
    for (const SampleBanner& b : VisibleBanners()) banners.Push(b.unit);
    out.Set("banners", banners);
}

}  // namespace sdk
