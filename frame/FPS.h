// FPS: a debug overlay of the frame rate.
#pragma once

#include "host/scene/Component.h"

namespace host {
class Node;
}

// A debug overlay: the frame rate averaged over half-second intervals, in the screen's top-left
// corner.
class FPS : public host::Component {
  public:
    static constexpr float kInterval = 0.5f;

    // The last interval's average; 0 before the first interval ends.
    float Average() const { return _average; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    host::Node* _label = nullptr;
    float _accumulated = 0;  // time scale / frame time, summed over the interval's frames
    float _elapsed = 0;
    int _frames = 0;
    float _average = 0;
};
