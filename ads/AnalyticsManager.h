#pragma once

#include "frame/MonoSingleton.h"

// Analytics start-up; the SDK layer arrives with the ad work.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
  public:
    void Initialize() {}
};
