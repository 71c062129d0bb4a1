// CallBackUnit: a callback for one kind of ad and one outcome.
#pragma once

#include <string>

#include "ads/ADType.h"
#include "ads/CallBackType.h"
#include "host/core/Callback.h"

// A callback for one kind of ad and one outcome, keyed by both names ("IncentivizedComplete").
class CallBackUnit {
  public:
    host::Callback<> _Action;
    ADType _AdType = ADType::Incentivized;
    CallBackType _CallBackType = CallBackType::Complete;

    std::string _Key() const {
        return std::string(ADTypeName(_AdType)) + CallBackTypeName(_CallBackType);
    }
};
