// MakeDebugLabel: a small text box over every canvas for the debug overlays.
#pragma once

#include <string>

#include "host/core/Vec2.h"

namespace host {
class Host;
class Node;
class TextWidget;
}  // namespace host

// A small text box over every canvas for the debug overlays: a node under "/UIRoot" at `anchor`
// (its pivot too) with a dark back and a white text. None without "/UIRoot".
host::Node* MakeDebugLabel(host::Host& host, const std::string& name, host::Vec2 anchor,
                           host::Vec2 size);
host::TextWidget* DebugLabelText(host::Node& label);
