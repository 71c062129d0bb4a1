#pragma once

#include "frame/MessageInfo.h"
#include "frame/Singleton.h"

// Opens the confirmation box and hands it its content through the message center.
class HintManager : public Singleton<HintManager> {
  public:
    void Initialize() {}
    void ShowMessageBox(const MessageInfo& info);
};
