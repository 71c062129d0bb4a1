// The ad manager's handling of a full-screen ad shown, completed, dismissed or failed.
#include "ads/QV_AdsManager.h"

// Clears the open-ad flag and runs the game's callbacks when a full-screen ad changes state.
// CallBackAction picks the handler by ad type, and pairs of type and state with no branch, such as
// an interstitial failure, do nothing. For a video, the callback's argument says whether the
// reward was earned.
void QV_AdsManager::CallBackAction(ADType adsType, CallBackType callBackType) {
    if (adsType == ADType::Interstitial) {
        InterstitialCallBack(callBackType);
    } else if (adsType == ADType::Incentivized) {
        IncentivizedCallBack(callBackType);
    }
}

void QV_AdsManager::InterstitialCallBack(CallBackType type) {
    if (type == CallBackType::Show) {
        isOpenAd = false;
        OnInterstitiaClose();
    } else if (type == CallBackType::Dismiss) {
        OnInterstitiaClose();
    }
}

void QV_AdsManager::IncentivizedCallBack(CallBackType type) {
    if (type == CallBackType::Complete) {
        OnRewardedVideoReceivedRewardEvent();
    } else if (type == CallBackType::Dismiss) {
        OnRewardedVideoClosedEvent();
    } else if (type == CallBackType::Failed) {
        OnRewardedVideoFailedToPlayEvent();
    }
}

void QV_AdsManager::OnRewardedVideoReceivedRewardEvent() {
    // Cleared before the callback, so that a handler that asks for another ad keeps the flag it
    // sets.
    isOpenAd = false;
    IncentivizedAdClose(true);
}

void QV_AdsManager::OnRewardedVideoClosedEvent() {
    isOpenAd = false;
    IncentivizedAdClose(false);
}

void QV_AdsManager::OnRewardedVideoFailedToPlayEvent() {
    isOpenAd = false;
    IncentivizedAdClose(false);
}

void QV_AdsManager::OnInterstitialShownEvent() {
    isOpenAd = false;
    OnInterstitiaClose();
}

void QV_AdsManager::OnInterstitialDismissedEvent() {
    OnInterstitiaClose();
}
