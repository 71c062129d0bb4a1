// The script runner's ad commands: the simulated ad SDK's settings, the answer to the ad on screen.
#include "apps/script/ScriptRunner.h"
#include "host/runtime/Host.h"
#include "sdk/SampleAdSettings.h"
#include "sdk/SimulatedMediationSdk.h"

bool ScriptRunner::AdSetting(const std::vector<std::string>& words, std::string& error) {
    if (words.size() != 3) {
        error = "'adsetting' takes a setting and a value (docs/ads-sdk.md)";
        return false;
    }
    if (!Started()) {
        settings_.adSettings.emplace_back(words[1], words[2]);
        return true;
    }
    sdk::OverrideSampleAdSetting(words[1], words[2]);
    return true;
}

bool ScriptRunner::AnswerAd(const std::vector<std::string>& words, std::string& error) {
    if (words.size() != 2 || (words[1] != "reward" && words[1] != "skip" && words[1] != "close")) {
        error = "'ad' takes 'reward', 'skip' or 'close'";
        return false;
    }
    EnsureStarted();
    sdk::SimulatedMediationSdk* ads = sdk::SimulatedMediation();
    const bool answered = ads && (words[1] == "reward" ? ads->FinishVideo()
                                  : words[1] == "skip" ? ads->SkipVideo()
                                                       : ads->CloseAd());
    // Not an error: a bot answers blindly, and an ad that never came is part of what it tests.
    if (!answered) {
        const bool up = ads && ads->AdOnScreen().kind != sdk::SampleAdKind::None;
        TheHost().GetLog().Info(
            "ad " + words[1] +
            (up ? ": the ad on screen does not take it now" : ": no ad on screen"));
    }
    RunFrame({});
    return true;
}
