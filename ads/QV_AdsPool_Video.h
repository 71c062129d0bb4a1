// QV_AdsPool_Video: the pool of rewarded-video units.
#pragma once

#include <string>
#include <vector>

#include "ads/QV_AdsPool.h"

// The pool of rewarded-video units. A ready video can stop being playable (the SDK lets it
// expire), so readiness and showing ask the SDK again and send such units back to waiting.
class QV_AdsPool_Video : public QV_AdsPool {
  public:
    QV_AdsPool& Init(const std::vector<std::string>& adsUnits, float delayTime) override;
    void FetchAds() override;
    // Shows the first ready unit the SDK can still play.
    void ShowAds() override;
    // Whether the head of the ready queue can be played, after sending the unplayable heads back
    // to waiting.
    bool IsAdsReady() override;

    void LoadAds(const std::string& unit) { Loaded(unit, true); }
    // The video was closed (or failed to play): it waits to be requested again, and so does every
    // ready unit that is no longer playable.
    void AdsShown(const std::string& unit, bool isFail);

  private:
    void WarnNoLongerReady(const std::string& unit);
};
