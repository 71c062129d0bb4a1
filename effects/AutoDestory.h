// AutoDestory: an effect's copy that removes itself some seconds after its first frame.
#pragma once

#include "host/scene/Component.h"

// On an effect template: the copy removes itself `delayTime` seconds after its first frame.
class AutoDestory : public host::Component {
  public:
    float delayTime = 1;  // template field

  protected:
    void OnFirstFrame() override;
};
