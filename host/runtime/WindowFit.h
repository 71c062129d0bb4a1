// ScreenFit and WindowFill: a root the size of the screen, a backdrop as wide as the window.
#pragma once

#include "host/core/Vec2.h"
#include "host/scene/Component.h"

namespace host {

// Keeps its node, a scene root, the size of the whole screen in canvas units, so a window that
// is resized or turned lays the game out anew in the next frame.
class ScreenFit final : public Component {
  protected:
    void OnEnabled() override { Fit(); }
    void OnFrame() override { Fit(); }

  private:
    void Fit();
};

// Widens its node by the bands beside the layout column, so a screen's backdrop, glow or
// dimming covers the whole width of a window wider than 9:16. The node's own size (its size
// delta in the template) is what it has in a window of the column's width.
class WindowFill final : public Component {
  protected:
    void OnEnabled() override { Fit(); }
    void OnFrame() override { Fit(); }

  private:
    void Fit();
    bool measured_ = false;
    Vec2 ownSizeDelta_;
};

}  // namespace host
