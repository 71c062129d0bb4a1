// The Classic mode's settings: board size, clips, line effects and video placements.
#include "modes/GameClassicModeUI.h"

// Built once, on the first call, by the lambda that fills the local static, so callers share one
// object by reference. Double and OneRing start from a copy and override fields, so a value
// changed here also reaches them wherever they don't restate it.
const ModeSettings& GameClassicModeUI::Classic() {
    static const ModeSettings settings = [] {
        ModeSettings s;
        s.name = NAME;
        s.mode = ::GameMode::Classic;
        s.maxRowCount = 3;
        s.maxColumn = 3;
        s.needRingCount = 3;
        s.openClip = "OpenClassicModeUI";
        s.closeClip = "CloseClassicModeUI";
        s.lines = {{
            {0, {-1, 0}, 576, 100},            // Horizontal
            {-90, {0, 1}, 1024, 100},          // Vertical
            {-135, {0.5f, 0.5f}, 1331.2f, 0},  // LeftOblique
            {-45, {-0.5f, 0.5f}, 1331.2f, 0},  // RightOblique
        }};
        s.rollBackScene = "ClassicRollBack";
        s.reviveScene = "ClassicRevive";
        s.refreshScene = "ClassicRefresh";
        return s;
    }();
    return settings;
}
