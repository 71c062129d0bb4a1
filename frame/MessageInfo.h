// MessageInfo: what a confirmation box shows and what its buttons do.
#pragma once

#include <cstdint>

#include "host/core/Callback.h"

enum class MessageBoxType { None = 0, Yes = 1, YesAndNo = 2 };

// What a confirmation box shows: string ids of its texts, its buttons and what they do.
struct MessageInfo {
    uint32_t Title = 0;
    uint32_t Info = 0;
    uint32_t SureTxt = 0;
    uint32_t CancelTxt = 0;
    MessageBoxType Type = MessageBoxType::YesAndNo;
    host::Callback<> SureAction;
    host::Callback<> CancelAction;
};
