// Removing an effect's copy its delay after its first frame (AutoDestory.h).
#include "effects/AutoDestory.h"

#include "host/runtime/Host.h"

void AutoDestory::OnFirstFrame() {
    GetHost().DestroyLater(GetNode(), delayTime);
}
