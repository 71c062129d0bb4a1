#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/QV_AdsManager.h"
#include "sdk/MediationSdk.h"
#include "tests/support/FakeMediationSdk.h"
#include "tests/support/HostFixture.h"

namespace testing_support {

// A headless host with a node "Main", the fake SDK installed as the mediation binding, and the
// ad manager made on it (not yet initialised). Frames are 1/64 s, so times are exact.
class AdsFixture : public HostFixture {
  protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        HostFixture::SetUp();
        InstallAds();
    }
    // A fresh host, fake and manager.
    void RestartAds() {
        StartHost(platformSettings);
        InstallAds();
    }
    void InstallAds() {
        fake_ = std::make_unique<FakeMediationSdk>();
        sdk::InstallMediationBinding(fake_.get());
        Scene().CreateRoot("Main");
        manager_ = QV_AdsManager::Instance();
    }

    QV_AdsManager& Ads() { return *manager_; }
    FakeMediationSdk& Sdk() { return *fake_; }
    float Now() { return Host().GetClock().Time(); }

    // Initialize, the SDK's report that it is ready, and the 0.1 s until the pools' first
    // requests: each pool's first unit is then loading.
    void StartPools() {
        Ads().Initialize();
        Sdk().ReportInitialized();
        StepSeconds(0.125f);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    const std::string& Banner() { return Ads()._currentAdsUnits()._bannerAdUnits.front(); }
    const std::string& Inter() { return Ads()._currentAdsUnits()._interstitialAdUnits.front(); }
    const std::string& Video() { return Ads()._currentAdsUnits()._rewardedVideoAdUnits.front(); }

    bool Logged(const std::string& line) const {
        const auto all = Messages();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    std::unique_ptr<FakeMediationSdk> fake_;
    QV_AdsManager* manager_ = nullptr;
};

// Where `unit` is in `pool`: "waiting", "loading", "ready", or "" when the pool lacks it. Fails
// the test when the unit is in more than one queue, or twice in one.
inline std::string QueueOf(const QV_AdsPool& pool, const std::string& unit) {
    std::string where;
    int seen = 0;
    const std::pair<const char*, const std::vector<std::string>*> queues[] = {
        {"waiting", &pool.Pool_WaitLoad},
        {"loading", &pool.Pool_Loading},
        {"ready", &pool.Pool_Ready}};
    for (const auto& [name, queue] : queues) {
        const auto n = std::count(queue->begin(), queue->end(), unit);
        if (n > 0) where = name;
        seen += static_cast<int>(n);
    }
    EXPECT_LE(seen, 1) << unit << " is held " << seen << " times";
    return where;
}

}  // namespace testing_support
