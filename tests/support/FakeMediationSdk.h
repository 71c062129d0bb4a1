#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/runtime/Host.h"
#include "sdk/MediationSdk.h"

namespace testing_support {

// A mediation SDK for tests: it records every call with the clock reading it came at, answers
// its questions as the test sets them, and raises nothing by itself; the test raises the events
// through Events() (or ReportInitialized).
class FakeMediationSdk : public sdk::MediationSdk {
  public:
    struct Call {
        std::string name;   // the operation, e.g. "RequestInterstitial"
        std::string unit;   // its ad unit, if it has one
        bool flag = false;  // ShowBanner's show, OnApplicationPause's paused
        float time = 0;
    };

    // Answers.
    bool initialized = false;
    bool consent = false;  // set by GrantConsent and RevokeConsent
    bool shouldShowConsentDialog = false;
    std::set<std::string> playableVideos;  // HasRewardedVideo is true for these

    // What it was given.
    std::vector<Call> calls;
    sdk::MediationConfiguration configuration;
    bool locationSupport = false;
    std::vector<std::string> bannerPlugin, interstitialPlugin, videoPlugin;

    // Initialised, and says so.
    void ReportInitialized() {
        initialized = true;
        events_.Initialized.Raise();
    }

    std::vector<Call> CallsTo(const std::string& name) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.name == name) out.push_back(c);
        }
        return out;
    }
    std::size_t Count(const std::string& name) const { return CallsTo(name).size(); }
    std::vector<std::string> Units(const std::string& name) const {
        std::vector<std::string> out;
        for (const Call& c : CallsTo(name)) out.push_back(c.unit);
        return out;
    }

    void InitializeSdk(const sdk::MediationConfiguration& c) override {
        configuration = c;
        Record("InitializeSdk");
    }
    bool IsSdkInitialized() const override { return initialized; }
    void EnableLocationSupport(bool on) override { locationSupport = on; }
    void LoadBannerPlugin(const std::vector<std::string>& units) override { bannerPlugin = units; }
    void LoadInterstitialPlugin(const std::vector<std::string>& units) override {
        interstitialPlugin = units;
    }
    void LoadRewardedVideoPlugin(const std::vector<std::string>& units) override {
        videoPlugin = units;
    }

    void RequestBanner(const std::string& unit, sdk::BannerPosition, int, int) override {
        Record("RequestBanner", unit);
    }
    void ShowBanner(const std::string& unit, bool show) override {
        Record("ShowBanner", unit, show);
    }
    void DestroyBanner(const std::string& unit) override { Record("DestroyBanner", unit); }

    void RequestInterstitial(const std::string& unit, const std::string&,
                             const std::string&) override {
        Record("RequestInterstitial", unit);
    }
    void ShowInterstitial(const std::string& unit) override { Record("ShowInterstitial", unit); }

    void RequestRewardedVideo(const std::string& unit) override {
        Record("RequestRewardedVideo", unit);
    }
    bool HasRewardedVideo(const std::string& unit) const override {
        hasRewardedVideoAsked.push_back(unit);
        return playableVideos.count(unit) > 0;
    }
    void ShowRewardedVideo(const std::string& unit) override { Record("ShowRewardedVideo", unit); }

    void GrantConsent() override {
        consent = true;
        Record("GrantConsent");
    }
    void RevokeConsent() override {
        consent = false;
        Record("RevokeConsent");
    }
    bool CanCollectPersonalInfo() const override { return consent; }
    bool ShouldShowConsentDialog() const override { return shouldShowConsentDialog; }
    void LoadConsentDialog() override { Record("LoadConsentDialog"); }
    void ShowConsentDialog() override { Record("ShowConsentDialog"); }

    void OnApplicationPause(bool paused) override { Record("OnApplicationPause", "", paused); }

    // The units HasRewardedVideo was asked about, in order.
    mutable std::vector<std::string> hasRewardedVideoAsked;

  private:
    void Record(const std::string& name, const std::string& unit = {}, bool flag = false) {
        calls.push_back({name, unit, flag, host::Host::Current().GetClock().Time()});
    }
};

}  // namespace testing_support
