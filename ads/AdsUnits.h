// AdsUnits: the banner, interstitial and rewarded-video unit ids of one platform group.
#pragma once

#include <string>
#include <vector>

// The ad unit ids of one platform group: 32 lowercase hexadecimal characters each, and no id in
// two lists (the ad manager registers every id once).
struct AdsUnits {
    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
};
