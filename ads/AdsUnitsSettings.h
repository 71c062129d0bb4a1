// The ad unit ids this build ships with, per platform group.
#pragma once

#include "ads/AdsUnits.h"

// The ad unit ids this build ships with, one banner, one interstitial and one rewarded video per
// platform group. Every id is distinct from the others.
namespace AdsUnitsSettings {

inline AdsUnits Android() {
    return {{"4a8e7a9495ea44a89e3cab70115c6d5d"},
            {"cc376ece61eab12a69c3ebe48b2ee3c0"},
            {"49f496d776ce3f69983d07ca53b171f2"}};
}

inline AdsUnits IOS() {
    return {{"4ca915479b4c363d0845c216b3f5488e"},
            {"1339060c67cd8c1ed73f97325b6a3e43"},
            {"495d41a3b83c2ca94215a29280f11b44"}};
}

inline AdsUnits Test() {
    return {{"1abb617c521321501b66ddf1bca1e13d"},
            {"12540309b0d27b11c3c86f5aeee32382"},
            {"2bab8a2b3bfc016ed4241afd70bc99b3"}};
}

}  // namespace AdsUnitsSettings
