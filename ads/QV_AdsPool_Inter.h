// QV_AdsPool_Inter: the pool of interstitial units.
#pragma once

#include <string>
#include <vector>

#include "ads/QV_AdsPool.h"

// The pool of interstitial units.
class QV_AdsPool_Inter : public QV_AdsPool {
  public:
    QV_AdsPool& Init(const std::vector<std::string>& adsUnits, float delayTime) override;
    void FetchAds() override;
    // Shows the head of the ready queue; it stays ready until the SDK reports it shown.
    void ShowAds() override;

    void LoadIntAds(const std::string& unit) { Loaded(unit, false); }
    void AdsInterShown(const std::string& unit, bool isFail) { Shown(unit, isFail); }
    // A ready interstitial the SDK can no longer show goes back to waiting, to be requested again.
    void AdsInterExpired(const std::string& unit);
};
