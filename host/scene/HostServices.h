// HostServices: what components and the rooms below the host may ask of the running host.
#pragma once

#include <cstdint>

#include "host/core/Vec2.h"

namespace host {

class Clock;
class Log;
class Platform;
class Random;
class ResourceLoader;
class Scene;

// What the rooms below the host may ask of the host that runs them: its clock, log, random
// source, platform, asset loader, scene and screen. The host implements it; components, the
// event system and the scene dump reach the host through it and so never include the host.
class HostServices {
  public:
    virtual Platform& GetPlatform() const = 0;
    virtual const Clock& GetClock() const = 0;
    virtual Random& GetRandom() = 0;
    virtual Log& GetLog() = 0;
    virtual ResourceLoader& Resources() = 0;
    virtual Scene& GetScene() = 0;
    // A fresh id for a sound on the platform's output.
    virtual uint64_t NewVoiceId() = 0;
    virtual bool MultiTouchEnabled() const = 0;
    virtual Vec2 ScreenToCanvas(Vec2 screen) const = 0;

  protected:
    HostServices() = default;
    ~HostServices() = default;
};

}  // namespace host
