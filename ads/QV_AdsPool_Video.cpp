// The rewarded-video pool's requests, readiness checks and showing (QV_AdsPool_Video.h).
#include "ads/QV_AdsPool_Video.h"

#include "ads/AdsTrace.h"
#include "sdk/MediationSdk.h"

// Requests rewarded videos and checks with the SDK before reporting one as ready or playing it.
// IsAdsReady, ShowAds and AdsShown ask HasRewardedVideo again and move units that fail to the end
// of the waiting queue, where later ticks request them. A played unit stays in ready until
// AdsShown moves it.
QV_AdsPool& QV_AdsPool_Video::Init(const std::vector<std::string>& adsUnits, float delayTime) {
    IntervalTime = delayTime;
    AdsInfo("QV_AdsSDK 初始化广告池:" + std::to_string(adsUnits.size()) +
            "  拉取时间间隔=" + AdsNumber(IntervalTime));
    AddUnits(adsUnits);
    return *this;
}

void QV_AdsPool_Video::FetchAds() {
    const std::string& head = Pool_WaitLoad.front();
    AdsInfo("QV_AdsSDK 拉取视频广告:" + head);
    sdk::MediationBinding().RequestRewardedVideo(head);
}

void QV_AdsPool_Video::ShowAds() {
    sdk::MediationSdk& sdk = sdk::MediationBinding();
    // Each pass plays the head or removes it, so the loop ends. With ready {A, B} and A
    // unplayable, A goes to waiting and B is shown.
    while (!Pool_Ready.empty()) {
        const std::string head = Pool_Ready.front();
        const bool available = sdk.HasRewardedVideo(head);
        AdsInfo("QV_AdsSDK 展示视频广告:" + head + "状态：" + AdsText(available));
        if (available) {
            sdk.ShowRewardedVideo(head);
            break;
        }
        Move(Pool_Ready, Pool_WaitLoad, head);
    }
    QV_AdsPool::ShowAds();
}

bool QV_AdsPool_Video::IsAdsReady() {
    sdk::MediationSdk& sdk = sdk::MediationBinding();
    while (!Pool_Ready.empty()) {
        const std::string head = Pool_Ready.front();
        if (sdk.HasRewardedVideo(head)) return true;
        WarnNoLongerReady(head);
        Move(Pool_Ready, Pool_WaitLoad, head);
    }
    return false;
}

void QV_AdsPool_Video::AdsShown(const std::string& unit, bool isFail) {
    if (!Shown(unit, isFail)) return;
    sdk::MediationSdk& sdk = sdk::MediationBinding();
    // Runs backwards because Move erases at i, and the entries that then shift down have been
    // checked already. From {A, B, C} with B stale, each of C, B and A is still visited once.
    for (std::size_t i = Pool_Ready.size(); i-- > 0;) {
        const std::string candidate = Pool_Ready[i];
        if (sdk.HasRewardedVideo(candidate)) continue;
        WarnNoLongerReady(candidate);
        Move(Pool_Ready, Pool_WaitLoad, candidate);
    }
}

void QV_AdsPool_Video::WarnNoLongerReady(const std::string& unit) {
    AdsWarning("QV_AdsSDK 就绪广告未展示改变状态为未就绪，重新放回带加载队列：" + unit);
}
