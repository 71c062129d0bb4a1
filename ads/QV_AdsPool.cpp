// A pool of full-screen ad units moving between waiting, loading and ready (QV_AdsPool.h).
#include "ads/QV_AdsPool.h"

#include <algorithm>

#include "ads/AdsTrace.h"
#include "sdk/MediationSdk.h"

// Keeps ad unit ids in the waiting, loading and ready queues and moves them as requests go out and
// results come back. AdsLoad takes the waiting head to loading, Loaded takes it to ready, and
// LoadFail and Shown return it to waiting. The requests are left to FetchAds in a derived class;
// the base Init ignores its arguments, and the base ShowAds only logs an empty ready queue.
QV_AdsPool& QV_AdsPool::Init(const std::vector<std::string>& /*adsUnits*/, float /*delayTime*/) {
    return *this;
}

void QV_AdsPool::ShowAds() {
    if (Pool_Ready.empty()) AdsInfo("QV_AdsSDK 绪队队列为空请求展示广告！");
}

bool QV_AdsPool::IsAdsReady() {
    return !Pool_Ready.empty();
}

void QV_AdsPool::AdsLoad() {
    if (Pool_WaitLoad.empty()) return;
    // Copied, because the queue may change during FetchAds and a reference could then dangle.
    const std::string head = Pool_WaitLoad.front();
    FetchAds();
    // An SDK that answered inside the request may have moved the head already.
    if (Holds(Pool_WaitLoad, head)) Move(Pool_WaitLoad, Pool_Loading, head);
}

void QV_AdsPool::LoadFail(const std::string& unit) {
    if (Holds(Pool_Loading, unit)) {
        AdsInfo("QV_AdsSDK 广告加载失败，重新加入等待队列：" + unit);
        Move(Pool_Loading, Pool_WaitLoad, unit);
    } else if (Holds(Pool_Ready, unit)) {
        AdsInfo("QV_AdsSDK 广告加载失败 : 重置ready状态广告到待加载队列：" + unit);
        Move(Pool_Ready, Pool_WaitLoad, unit);
    } else if (Holds(Pool_WaitLoad, unit)) {
        AdsInfo("QV_AdsSDK 广告加载失败 : 目前在待加载队列：" + unit);
    }
}

void QV_AdsPool::AddUnits(const std::vector<std::string>& adsUnits) {
    for (const std::string& unit : adsUnits) {
        // Also catches repeats within the list: {a, b, a} leaves a and b waiting.
        if (Holds(Pool_Loading, unit) || Holds(Pool_Ready, unit) || Holds(Pool_WaitLoad, unit)) {
            AdsWarning("QV_AdsSDK 广告位id重复，已跳过：" + unit);
            continue;
        }
        Pool_WaitLoad.push_back(unit);
    }
}

void QV_AdsPool::Loaded(const std::string& unit, bool askVideo) {
    if (Holds(Pool_Loading, unit)) {
        AdsInfo("QV_AdsSDK 广告加载成功，加入就绪队列：" + unit);
        Move(Pool_Loading, Pool_Ready, unit);
    } else if (Holds(Pool_WaitLoad, unit)) {
        AdsWarning("QV_AdsSDK 广告未进入加载队列（在待加载队列）但加载成功：" + unit);
        if (askVideo && !sdk::MediationBinding().HasRewardedVideo(unit)) {
            AdsInfo("QV_AdsSDK 后台状态未ready但返回加载成功回调：" + unit);
            // The unit stays waiting, so a later tick requests it again.
            return;
        }
        Move(Pool_WaitLoad, Pool_Ready, unit);
    } else if (Holds(Pool_Ready, unit)) {
        AdsInfo("QV_AdsSDK 已加载队列的广告再次加载成功：" + unit);
    } else {
        // An id in none of the queues joins ready directly, without asking the SDK.
        Pool_Ready.push_back(unit);
    }
}

bool QV_AdsPool::Shown(const std::string& unit, bool isFail) {
    const std::string word = isFail ? "失败" : "成功";
    if (!Holds(Pool_Ready, unit)) {
        AdsInfo("QV_AdsSDK 未在就绪队列的广告展示：" + word + unit);
        return false;
    }
    AdsInfo("QV_AdsSDK 广告展示" + word + "，重新加入等待队列：" + unit);
    Move(Pool_Ready, Pool_WaitLoad, unit);
    return true;
}

bool QV_AdsPool::Holds(const std::vector<std::string>& queue, const std::string& unit) {
    return std::find(queue.begin(), queue.end(), unit) != queue.end();
}

// `unit` must be in `from`, since erasing the end iterator is undefined. It must not refer to an
// element of `from` either, since erasing shifts the elements before `to` copies it.
void QV_AdsPool::Move(std::vector<std::string>& from, std::vector<std::string>& to,
                      const std::string& unit) {
    from.erase(std::find(from.begin(), from.end(), unit));
    to.push_back(unit);
}
