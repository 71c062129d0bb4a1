// TouchSurface: a component whose node's rectangle a touch can land on.
#pragma once

namespace host {

// A drawn component that can be the target of a touch: its node's rectangle is the hit area.
// The scene knows one from the moment it is attached, and keeps the live ones for hit tests.
class TouchSurface {
  public:
    virtual ~TouchSurface() = default;
    virtual bool ReceivesTouches() const = 0;
};

}  // namespace host
