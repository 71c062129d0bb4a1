// GlobalState: runs beside every state and asks for an interstitial when the player idles.
#pragma once

#include "frame/State.h"

// Runs beside every state: after 40 s without a touch it asks for an interstitial.
class GlobalState : public State {
  public:
    static const char* StateName() { return "GlobalState"; }
    static constexpr float kIdleSeconds = 40.0f;
    void Enter() override;
    void Update() override;

  private:
    float currentTime = 0;
};
