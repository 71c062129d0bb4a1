/*
 * Leaves the countdown to the host, so nothing runs per frame.
 */
#include "effects/AutoDestory.h"

#include "host/runtime/Host.h"

void AutoDestory::OnFirstFrame() {
    GetHost().DestroyLater(GetNode(), delayTime);
}
