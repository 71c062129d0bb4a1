// Requests, their answers after the load delay, and expiry.
#include "sdk/SimulatedMediationSdk.h"

#include "host/core/StableSort.h"

namespace sdk {

// Takes ad requests and answers them later, through timers set with After and events queued with
// Post, so no listener runs inside the request call itself. A request that passes the start-up and
// Prepared checks gets a new generation number, and its timer carries that number back to
// AnswerBanner or AnswerFullScreen, which drop it if a newer request has replaced it.
// DrawLoadOutcome then decides between loaded and failed. Interstitials and videos share one path
// and differ in their maps and events; banners keep their own records.
bool SimulatedMediationSdk::Chance(float probability) {
    // Certain outcomes draw nothing, so settings of 0 and 1 leave the sequence untouched.
    if (probability <= 0) return false;
    // Returning here also leaves the generator untouched; a draw is made only for a probability
    // strictly between 0 and 1.
    if (probability >= 1) return true;
    // The 32-bit draw is compared with the same share of 2^32: for 0.25 the limit is 1073741824,
    // so a quarter of the possible draws pass.
    return static_cast<double>(random_.NextU32()) < static_cast<double>(probability) * 4294967296.0;
}

// The fill is drawn first and the failure only for a filled request, so the rates multiply: a
// fillRate of 0.8 with a loadFailureRate of 0.25 loads 0.8 * 0.75 = 60% of requests. Reordering
// the two changes which answers a given seed produces.
std::string SimulatedMediationSdk::DrawLoadOutcome() {
    if (!Chance(settings_.fillRate)) return "no fill";
    if (Chance(settings_.loadFailureRate)) return "network error";
    return {};
}

bool SimulatedMediationSdk::Prepared(const std::set<std::string>& units, const std::string& unit,
                                     const char* what) const {
    if (units.count(unit)) return true;
    Trace(std::string("request for ") + what + " ad unit " + unit + " that was never prepared");
    return false;
}

// A repeated request reuses the unit's record, so its place in the order and a hide set by
// ShowBanner both survive; only the loaded state starts over.
void SimulatedMediationSdk::RequestBanner(const std::string& unit, BannerPosition position,
                                          int /*maxWidth*/, int /*maxHeight*/) {
    if (!initialized_ || !Prepared(bannerUnits_, unit, "banner")) {
        const std::string error = initialized_ ? "ad unit not prepared" : "sdk not initialized";
        Post([this, unit, error] { events_.BannerFailed.Raise(unit, error); });
        return;
    }
    auto [it, fresh] = banners_.try_emplace(unit);
    BannerUnit& b = it->second;
    if (fresh) b.order = nextBannerOrder_++;
    // Read before loaded is cleared, since a visible banner vanishes from VisibleBanners at once
    // and the screen must be told.
    const bool wasVisible = b.loaded && b.wanted;
    b.loaded = false;
    b.position = position;
    // Two requests within the load delay carry generations 1 and 2; when the first timer fires, 1
    // no longer matches 2 and it ends silently, so only the second is answered.
    const uint64_t generation = ++b.generation;
    if (wasVisible) ScreenChanged();
    After(settings_.loadDelay, [this, unit, generation] { AnswerBanner(unit, generation); });
}

void SimulatedMediationSdk::AnswerBanner(const std::string& unit, uint64_t generation) {
    // Looked up with find, not [], so that a late answer cannot bring a destroyed banner back as a
    // new record.
    auto it = banners_.find(unit);
    if (it == banners_.end() || it->second.generation != generation) return;
    const std::string error = DrawLoadOutcome();
    if (!error.empty()) {
        Post([this, unit, error] { events_.BannerFailed.Raise(unit, error); });
        return;
    }
    it->second.loaded = true;
    const float height = settings_.bannerHeight;
    Post([this, unit, height] { events_.BannerLoaded.Raise(unit, height); });
    // A hidden banner still reports BannerLoaded, but the screen changes only if it is wanted.
    if (it->second.wanted) ScreenChanged();
}

// Hiding works before the banner has loaded: the wish is stored in wanted and applied when the
// answer comes.
void SimulatedMediationSdk::ShowBanner(const std::string& unit, bool show) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) {
        Trace("show or hide of banner " + unit + ", which was never requested");
        return;
    }
    BannerUnit& b = it->second;
    if (b.wanted == show) return;
    b.wanted = show;
    if (b.loaded) ScreenChanged();
}

void SimulatedMediationSdk::DestroyBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    // Must be read before the erase, which invalidates the iterator. The hide and the order go
    // with the record, so a later request starts out wanted and last in line.
    const bool wasVisible = it->second.loaded && it->second.wanted;
    banners_.erase(it);
    if (wasVisible) ScreenChanged();
}

std::vector<SampleBanner> SimulatedMediationSdk::VisibleBanners() const {
    std::vector<const std::pair<const std::string, BannerUnit>*> visible;
    for (const auto& entry : banners_) {
        if (entry.second.loaded && entry.second.wanted) visible.push_back(&entry);
    }
    // The map walks units by name, so the request order has to be restored: if "b" was requested
    // before "a", the map gives a, b and the sort gives b, a.
    host::StableSort(
        visible, [](const auto* a, const auto* b) { return a->second.order < b->second.order; });
    std::vector<SampleBanner> out;
    for (const auto* v : visible) {
        out.push_back({v->first, v->second.position, settings_.bannerHeight});
    }
    return out;
}

void SimulatedMediationSdk::RequestInterstitial(const std::string& unit,
                                                const std::string& /*keywords*/,
                                                const std::string& /*userDataKeywords*/) {
    RequestFullScreen(interstitials_, unit, false);
}

void SimulatedMediationSdk::RequestRewardedVideo(const std::string& unit) {
    RequestFullScreen(videos_, unit, true);
}

void SimulatedMediationSdk::RequestFullScreen(std::map<std::string, FullScreenUnit>& units,
                                              const std::string& unit, bool video) {
    const std::set<std::string>& prepared = video ? videoUnits_ : interstitialUnits_;
    if (!initialized_ || !Prepared(prepared, unit, video ? "rewarded video" : "interstitial")) {
        const std::string error = initialized_ ? "ad unit not prepared" : "sdk not initialized";
        Post([this, unit, error, video] {
            if (video) {
                events_.RewardedVideoFailed.Raise(unit, error);
            } else {
                events_.InterstitialFailed.Raise(unit, error);
            }
        });
        return;
    }
    // Creates an Idle record on the unit's first request.
    FullScreenUnit& u = units[unit];
    // No second timer and no event: the answer already on its way serves both requests.
    if (u.phase == Phase::Loading) {
        Trace("ad unit " + unit + " is loading already");
        return;
    }
    if (u.phase == Phase::Loaded) {
        // The ad in hand stays; the request is answered with it again.
        const uint64_t generation = u.generation;
        // No chance is drawn for this repeat. The record is looked up again when the timer fires,
        // and if the ad has left Loaded by then, this request gets no event.
        After(settings_.loadDelay, [this, video, unit, generation] {
            const FullScreenUnit& now = (video ? videos_ : interstitials_)[unit];
            if (now.generation == generation && now.phase == Phase::Loaded)
                RaiseLoaded(video, unit);
        });
        return;
    }
    u.phase = Phase::Loading;
    const uint64_t generation = ++u.generation;
    After(settings_.loadDelay,
          [this, video, unit, generation] { AnswerFullScreen(video, unit, generation); });
}

void SimulatedMediationSdk::AnswerFullScreen(bool video, const std::string& unit,
                                             uint64_t generation) {
    FullScreenUnit& u = (video ? videos_ : interstitials_)[unit];
    if (u.generation != generation || u.phase != Phase::Loading) return;
    const std::string error = DrawLoadOutcome();
    if (!error.empty()) {
        // Back to Idle so that the next request starts a new load; nothing here retries by itself.
        u.phase = Phase::Idle;
        Post([this, video, unit, error] {
            if (video) {
                events_.RewardedVideoFailed.Raise(unit, error);
            } else {
                events_.InterstitialFailed.Raise(unit, error);
            }
        });
        return;
    }
    // Set before the event is posted, so a listener that asks HasRewardedVideo on hearing of the
    // load gets true unless the ad has gone since.
    u.phase = Phase::Loaded;
    RaiseLoaded(video, unit);
    // Zero or a negative value means a loaded ad never expires.
    if (settings_.expireAfter > 0) {
        After(settings_.expireAfter,
              [this, video, unit, generation] { Expire(video, unit, generation); });
    }
}

void SimulatedMediationSdk::RaiseLoaded(bool video, const std::string& unit) {
    Post([this, video, unit] {
        if (video) {
            events_.RewardedVideoLoaded.Raise(unit);
        } else {
            events_.InterstitialLoaded.Raise(unit);
        }
    });
}

void SimulatedMediationSdk::Expire(bool video, const std::string& unit, uint64_t generation) {
    FullScreenUnit& u = (video ? videos_ : interstitials_)[unit];
    // The expiry timer is never cancelled, so it must recognise its own ad: one set for generation
    // 1 does nothing once a later load has made it 2.
    if (u.generation != generation || u.phase != Phase::Loaded) return;
    u.phase = Phase::Idle;
    Post([this, video, unit] {
        if (video) {
            events_.RewardedVideoExpired.Raise(unit);
        } else {
            events_.InterstitialExpired.Raise(unit);
        }
    });
}

bool SimulatedMediationSdk::HasRewardedVideo(const std::string& unit) const {
    // Uses find so that asking about an unknown unit answers false without adding a record.
    auto it = videos_.find(unit);
    return it != videos_.end() && it->second.phase == Phase::Loaded;
}

}  // namespace sdk
