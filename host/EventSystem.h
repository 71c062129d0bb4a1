#pragma once

#include <vector>

#include "host/Input.h"

namespace host {

class Host;

// Placeholder (being written): delivers the frame's pointer events to widgets.
class EventSystem {
public:
    explicit EventSystem(Host& host) : host_(host) {}
    void Process(const std::vector<PointerEvent>& events) { (void)events; }

private:
    Host& host_;
};

}  // namespace host
