#include "effects/AutoDestory.h"

#include "host/Host.h"

void AutoDestory::OnFirstFrame() {
    GetHost().DestroyLater(GetNode(), delayTime);
}
