#pragma once

#include <string>
#include <vector>

#include "host/data/Json.h"
#include "sdk/SampleAdSettings.h"
#include "sdk/SimulatedMediationSdk.h"
#include "tests/support/HostFixture.h"

namespace testing_support {

// Writes every event of a mediation SDK as one line ("RewardedVideoLoaded v", "BannerFailed b:
// no fill"), in the order they arrive.
class MediationEventLog {
  public:
    void Listen(sdk::MediationEvents& e) {
        e.Initialized.Subscribe([this] { lines.push_back("Initialized"); });
        e.BannerLoaded.Subscribe([this](const std::string& u, float h) {
            lines.push_back("BannerLoaded " + u + " " + std::to_string(static_cast<int>(h)));
        });
        Failure(e.BannerFailed, "BannerFailed");
        Failure(e.InterstitialFailed, "InterstitialFailed");
        Failure(e.RewardedVideoFailed, "RewardedVideoFailed");
        Failure(e.RewardedVideoFailedToPlay, "RewardedVideoFailedToPlay");
        Unit(e.InterstitialLoaded, "InterstitialLoaded");
        Unit(e.InterstitialShown, "InterstitialShown");
        Unit(e.InterstitialDismissed, "InterstitialDismissed");
        Unit(e.InterstitialExpired, "InterstitialExpired");
        Unit(e.RewardedVideoLoaded, "RewardedVideoLoaded");
        Unit(e.RewardedVideoShown, "RewardedVideoShown");
        Unit(e.RewardedVideoClosed, "RewardedVideoClosed");
        Unit(e.RewardedVideoExpired, "RewardedVideoExpired");
        e.RewardedVideoReceivedReward.Subscribe(
            [this](const std::string& u, const std::string& label, float amount) {
                lines.push_back("RewardedVideoReceivedReward " + u + " " + label + " " +
                                std::to_string(static_cast<int>(amount)));
            });
        e.ConsentDialogLoaded.Subscribe([this] { lines.push_back("ConsentDialogLoaded"); });
        e.ConsentDialogShown.Subscribe([this] { lines.push_back("ConsentDialogShown"); });
        Failure1(e.ConsentDialogFailed, "ConsentDialogFailed");
    }
    std::vector<std::string> lines;

  private:
    void Unit(sdk::SdkEvent<const std::string&>& ev, std::string name) {
        ev.Subscribe([this, name](const std::string& u) { lines.push_back(name + " " + u); });
    }
    void Failure(sdk::SdkEvent<const std::string&, const std::string&>& ev, std::string name) {
        ev.Subscribe([this, name](const std::string& u, const std::string& error) {
            lines.push_back(name + " " + u + ": " + error);
        });
    }
    void Failure1(sdk::SdkEvent<const std::string&>& ev, std::string name) {
        ev.Subscribe(
            [this, name](const std::string& error) { lines.push_back(name + ": " + error); });
    }
};

// A headless host with the simulated mediation SDK, set up with one unit of each kind ("b", "i",
// "v") and initialised; settings are given first as JSON text.
class MediationFixture : public HostFixture {
  protected:
    static sdk::MediationConfiguration Configuration() {
        sdk::MediationConfiguration c;
        c.adUnitId = "i";
        return c;
    }
    // Makes the SDK with these settings on top of the shipped file, initialises it and runs past
    // its report.
    sdk::SimulatedMediationSdk& StartSdk(const std::string& settingsJson = "{}") {
        sdk::OverrideSampleAdSettings(*host::Json::Parse(settingsJson), "test settings");
        sdk::SimulatedMediationSdk& s = *sdk::SimulatedMediation();
        events.Listen(s.Events());
        s.InitializeSdk(Configuration());
        s.LoadBannerPlugin({"b"});
        s.LoadInterstitialPlugin({"i"});
        s.LoadRewardedVideoPlugin({"v"});
        Seconds(s.Settings().initDelay + 0.05f);
        return s;
    }
    // Runs frames of 1/64 s for about `seconds`.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 64 + 0.5f)); }
    // The events since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        out.swap(events.lines);
        return out;
    }

    MediationEventLog events;
};

}  // namespace testing_support
