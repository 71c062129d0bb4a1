#include "frame/GlobalState.h"

#include "ads/GameADManager.h"
#include "host/Host.h"

void GlobalState::Enter() {
    currentTime = host::Host::Current().GetClock().Time();
}

void GlobalState::Update() {
    host::Host& h = host::Host::Current();
    const float now = h.GetClock().Time();
    if (h.TouchCount() > 0) currentTime = now;
    if (now - currentTime > kIdleSeconds) {
        GameADManager::Instance()->ShowInterstitial("Time");
        currentTime = now;
    }
}
