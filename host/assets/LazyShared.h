// LazyShared: a shared value made once on first use, by whichever thread asks first.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "host/core/Function.h"

namespace host {

// A shared value made on its first use, once, by whichever thread asks first (a background
// worker may make it ahead of need; a use meanwhile waits for it).
template <class T>
class LazyShared {
  public:
    using Maker = Function<T()>;

    explicit LazyShared(std::shared_ptr<const T> value) : value_(std::move(value)), ready_(true) {}
    explicit LazyShared(Maker make) : make_(std::move(make)) {}

    const std::shared_ptr<const T>& Get() const {
        if (!ready_.load(std::memory_order_acquire)) {
            std::call_once(once_, [this] {
                value_ = std::make_shared<const T>(make_());
                make_ = nullptr;
                ready_.store(true, std::memory_order_release);
            });
        }
        return value_;
    }
    bool Ready() const { return ready_.load(std::memory_order_acquire); }

  private:
    mutable std::once_flag once_;
    mutable Maker make_;
    mutable std::shared_ptr<const T> value_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace host
