// GlitchPassSource: a camera's component whose glitch pass runs over the whole frame.
#pragma once

#include "host/scene/Component.h"
#include "host/scene/DrawList.h"

namespace host {

// A component, on a camera, whose glitch pass runs over the whole frame while it is live. The
// draw walk asks it for the pass as it builds the frame's list; when several are live, the last
// in the walk wins.
class GlitchPassSource : public Component {
  public:
    virtual GlitchPass Glitch() const = 0;
};

}  // namespace host
