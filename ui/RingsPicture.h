// RingsPicture: a still picture of one ring stack, for screens outside a game.
#pragma once

#include <memory>

#include "board/BlockItem.h"
#include "host/scene/Component.h"

// A still picture of one ring stack (the images "Index1" to "Index3" below its node), for
// screens that show rings outside a game. Its rings are palette indices, so the picture follows
// the palette in use.
class RingsPicture : public host::Component {
  public:
    // Template fields: the palette index of each slot, 0 for none.
    int small = 0;
    int middle = 0;
    int big = 0;

    // Draws the rings in the palette in use now.
    void Refresh();

  protected:
    void OnFirstFrame() override { Refresh(); }

  private:
    std::unique_ptr<BlockItem> _rings;
};
