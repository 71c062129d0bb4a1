// Build settings of the measurement SDKs: the attribution app token and environment.
#pragma once

#include "sdk/AttributionTypes.h"

// Build settings of the measurement SDKs, kept in one place.

// The app's token with the attribution service: 12 lowercase letters and digits.
inline constexpr const char* kAttributionAppToken = "concentric26";
// Builds report to the sandbox unless this says otherwise.
inline constexpr sdk::AttributionEnvironment kAttributionEnvironment =
    sdk::AttributionEnvironment::Sandbox;
