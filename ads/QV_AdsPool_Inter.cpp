// The interstitial pool's requests, showing and expiry (QV_AdsPool_Inter.h).
#include "ads/QV_AdsPool_Inter.h"

#include "ads/AdsTrace.h"
#include "sdk/MediationSdk.h"

// Requests the head of the waiting queue, shows the head of the ready queue and returns expired
// interstitials to waiting. Init takes delayTime as the fetch interval in seconds. Unlike the
// video pool, this one does not ask the SDK again whether a ready unit can be shown, so it relies
// on AdsInterExpired to drop stale ones.
QV_AdsPool& QV_AdsPool_Inter::Init(const std::vector<std::string>& adsUnits, float delayTime) {
    IntervalTime = delayTime;
    AdsInfo("QV_AdsSDK 初始化广告池:" + std::to_string(adsUnits.size()) +
            " 拉取时间间隔=" + AdsNumber(IntervalTime));
    AddUnits(adsUnits);
    AdsInfo(std::to_string(Pool_WaitLoad.size()));
    return *this;
}

// Needs a non-empty waiting queue, which AdsLoad checks before calling.
void QV_AdsPool_Inter::FetchAds() {
    const std::string& head = Pool_WaitLoad.front();
    AdsInfo("QV_AdsSDK 拉取插屏广告:" + head);
    sdk::MediationBinding().RequestInterstitial(head, "", "");
}

void QV_AdsPool_Inter::ShowAds() {
    if (!Pool_Ready.empty()) {
        const std::string& head = Pool_Ready.front();
        AdsInfo("QV_AdsSDK 展示插屏广告:" + head);
        sdk::MediationBinding().ShowInterstitial(head);
    }
    QV_AdsPool::ShowAds();
}

void QV_AdsPool_Inter::AdsInterExpired(const std::string& unit) {
    if (!Holds(Pool_Ready, unit)) {
        AdsInfo("QV_AdsSDK 未在就绪队列的广告过期：" + unit);
        return;
    }
    AdsInfo("QV_AdsSDK 就绪广告已过期，重新加入等待队列：" + unit);
    Move(Pool_Ready, Pool_WaitLoad, unit);
}
