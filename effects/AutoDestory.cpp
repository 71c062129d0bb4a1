// Removing an effect's copy its delay after its first frame (AutoDestory.h).
#include "effects/AutoDestory.h"

#include "host/runtime/Host.h"

void AutoDestory::OnFirstFrame() {
    if (recycle) {
        GetHost().ParkLater(GetNode(), delayTime);
    } else {
        GetHost().DestroyLater(GetNode(), delayTime);
    }
}
