// AutoDestory: an effect's copy that removes itself some seconds after its first frame.
#pragma once

#include "host/scene/Component.h"

// On an effect template: the copy removes itself `delayTime` seconds after its first frame.
class AutoDestory : public host::Component {
  public:
    float delayTime = 1;  // template field
    // Set by a pool (EffectPool): the copy is parked for its next use instead of destroyed.
    bool recycle = false;

  protected:
    void OnFirstFrame() override;
};
