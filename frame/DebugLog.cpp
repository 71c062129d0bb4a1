// Switching on the diagnostics overlay, the log file and the frame-rate and memory boxes.
#include "frame/DebugLog.h"

#include "frame/AllocationStats.h"
#include "frame/FPS.h"
#include "frame/MDebug.h"
#include "host/runtime/Host.h"

void StartDebugLog() {
    MDebug::SetScreenDebug(true);
    MDebug::SetWriteLog(true);
    host::Node* main = host::Host::Current().GetScene().Find("/Main");
    if (!main) return;
    host::Node* overlays = main->CreateChild("DebugOverlays");
    overlays->AddComponent<FPS>();
    overlays->AddComponent<AllocationStats>();
}
