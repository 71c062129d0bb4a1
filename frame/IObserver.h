// IObserver: someone who listens to message ids through the MessageCenter.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/core/Payload.h"

// Someone who listens to message ids through the MessageCenter.
class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
    // The ids wanted, or none (nullopt) for no registration at all.
    virtual std::optional<std::vector<uint32_t>> NotificationRegister() = 0;
    virtual void NotificationHandle(uint32_t msgID, const host::Payload& content) = 0;
};
