// SdkEvent: one event of an SDK, with listeners called in the order they subscribed.
#pragma once

#include <algorithm>
#include <vector>

#include "host/core/Callback.h"

namespace sdk {

// One event of an SDK: listeners subscribe and unsubscribe (by equality, see host::Callback) and
// are called in the order they subscribed. Raising calls a copy of the list, so a listener may
// unsubscribe itself.
template <class... Args>
class SdkEvent {
  public:
    void Subscribe(const host::Callback<Args...>& listener) { listeners_.push_back(listener); }
    void Unsubscribe(const host::Callback<Args...>& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void Raise(Args... args) const {
        const std::vector<host::Callback<Args...>> copy = listeners_;
        for (const auto& listener : copy) listener(args...);
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

  private:
    std::vector<host::Callback<Args...>> listeners_;
};

}  // namespace sdk
