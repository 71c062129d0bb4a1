// ADType: the kinds of ad the ad manager knows, and their names.
#pragma once

// The kinds of ad the ad manager knows; a callback's key is made of these names.
enum class ADType { Interstitial = 0, Incentivized = 1, Banner = 2, Native = 3 };

constexpr const char* ADTypeName(ADType type) {
    switch (type) {
        case ADType::Interstitial:
            return "Interstitial";
        case ADType::Incentivized:
            return "Incentivized";
        case ADType::Banner:
            return "Banner";
        case ADType::Native:
            return "Native";
    }
    return "";
}
