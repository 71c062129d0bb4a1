#pragma once

#include "frame/MonoSingleton.h"

// Attribution start-up; the SDK layer arrives with the ad work.
class AttributionManager : public MonoSingleton<AttributionManager> {
  public:
    void Initialize() {}
};
