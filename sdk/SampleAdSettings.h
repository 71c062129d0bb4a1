// SampleAdSettings: how the simulated mediation SDK fills, times and answers its ads.
#pragma once

#include <string>

#include "host/data/Json.h"

namespace host {
class Host;
}

namespace sdk {

// How the simulated mediation SDK behaves: what it fills, how long it takes, who answers an ad on
// screen. Read from Config/AdsSdk.json (docs/ads-sdk.md lists the keys), then the override on top.
struct SampleAdSettings {
    float fillRate = 1;                   // chance that a request has an ad at all
    float loadDelay = 1.5f;               // seconds from a request to its answer
    float loadFailureRate = 0;            // chance that a filled request fails anyway
    float showFailureRate = 0;            // chance that a loaded video fails to play
    float expireAfter = 0;                // seconds a loaded ad stays playable; 0: for ever
    std::string video = "player";         // player, reward, skip or fail
    std::string interstitial = "player";  // player or close
    float videoSeconds = 5;               // the video's countdown to its reward
    float interstitialCloseDelay = 2;     // seconds before an interstitial can be closed
    float bannerHeight = 50;
    bool consentDialog = false;  // whether the SDK asks for its own consent dialog
    float initDelay = 0.5f;      // seconds from initialisation to its report
};

// The settings of the running host: the settings file's, with the override applied. Each bad
// field of either gives one error line naming its source and field, and keeps the default.
SampleAdSettings ReadSampleAdSettings(host::Host& host);

// Values to use in place of the settings file's (an object of the file's keys), for the
// runner's and the desktop program's options. Checked at once, each bad field with one error line
// naming `source`; the good ones are merged into the override of the running host and reach a
// simulated SDK already running too.
void OverrideSampleAdSettings(const host::Json& values,
                              const std::string& source = "ad settings override");
// One key from text, as a script line gives it: JSON ("0.5", "true", "\"skip\"") or a bare word
// ("skip").
void OverrideSampleAdSetting(const std::string& key, const std::string& valueText);
// What is wrong with an object of ad settings (its first bad member), or "" when every member
// would be taken: for checking a settings file before the game starts.
std::string CheckSampleAdSettings(const host::Json& values);

}  // namespace sdk
