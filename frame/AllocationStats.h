// AllocationStats: a debug overlay of the program's resident memory.
#pragma once

#include <cstddef>
#include <string>

#include "host/scene/Component.h"

namespace host {
class Node;
}

// A debug overlay of the program's memory as the platform reports it (resident memory): now,
// its peak, how fast it grew over the last 0.3 s window, and when it last fell (the nearest we
// have to a collection: memory handed back), with the assets the loader holds. Top-right corner.
class AllocationStats : public host::Component {
  public:
    static constexpr float kWindow = 0.3f;

    // The box's text as last drawn.
    std::string Text() const;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Draw();

    host::Node* _label = nullptr;
    std::size_t _current = 0, _peak = 0, _windowStart = 0;
    float _windowElapsed = 0;
    double _rate = 0;                           // bytes a second over the last window
    double _lastFall = -1, _fallInterval = -1;  // clock times in seconds; -1: none yet
};
