// MediatedNetworkConfiguration: one ad network the mediation SDK should mediate.
#pragma once

#include <string>

#include "host/scene/Component.h"

// One ad network the mediation SDK should mediate, set with the scene on the ad manager's node:
// while it is active and enabled, its options go to the SDK when the ad manager starts it.
class MediatedNetworkConfiguration : public host::Component {
  public:
    std::string Options;
};
