// AnalyticsManager: starts the analytics SDK.
#pragma once

#include "frame/MonoSingleton.h"

// Starts the analytics SDK. Its keys and settings live in the SDK, not here.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
  public:
    void Initialize();
};
