// The state beside every state: an interstitial after 40 s without a touch (GlobalState.h).
#include "frame/GlobalState.h"

#include "ads/GameADManager.h"
#include "host/runtime/Host.h"

void GlobalState::Enter() {
    currentTime = host::Host::Current().GetClock().Time();
}

void GlobalState::Update() {
    host::Host& h = host::Host::Current();
    const float now = h.GetClock().Time();
    // Time spent watching one of our own ads is not idleness.
    if (h.TouchCount() > 0 || GameADManager::Instance()->FullScreenAdUp()) currentTime = now;
    if (now - currentTime > kIdleSeconds) {
        GameADManager::Instance()->ShowInterstitial("Time");
        currentTime = now;
    }
}
