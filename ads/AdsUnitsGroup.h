// AdsUnitsGroup: the platform groups a build's ad units come from.
#pragma once

// The platform group whose ad units a build uses.
enum class AdsUnitsGroup { Android = 0, IOS = 1, Test = 2 };
