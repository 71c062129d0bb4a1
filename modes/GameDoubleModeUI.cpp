// The Double mode's settings: where they differ from Classic's (board, rings, clips, lines).
#include "modes/GameDoubleModeUI.h"

#include "modes/GameClassicModeUI.h"

const ModeSettings& GameDoubleModeUI::Double() {
    static const ModeSettings settings = [] {
        // Classic's rules loop on a wider board; Double states only what differs.
        ModeSettings s = GameClassicModeUI::Classic();
        s.name = NAME;
        s.mode = ::GameMode::Double;
        s.maxRowCount = 5;
        s.maxColumn = 5;
        s.needRingCount = 2;
        s.openClip = "OpenDoubleModeUI";
        s.closeClip = "CloseDoubleModeUI";
        s.closeClipMinimum = 0.733f;
        s.resetCountOnShow = 0;
        s.layoutScale = 0.9f;
        s.initCellsBeforeKey = true;
        s.breakColumnFirst = true;
        s.scorePunchEase = host::EaseKind::OutBack;
        // The Double template gives each cell its screen row as `Column` and its screen column
        // as `Row`: a Horizontal record is a run down the screen, a Vertical one across it.
        s.lines = {{
            {-90, {0, 1}, 1024, 150},          // Horizontal
            {0, {-1, 0}, 576, 150},            // Vertical
            {-135, {0.5f, 0.5f}, 1433.6f, 0},  // LeftOblique: 1024 x 1.4
            {-45, {-0.5f, 0.5f}, 1433.6f, 0},  // RightOblique
        }};
        s.lineEffectScale = {1, 0.8f};
        s.rollBackScene = "DoubleRollBack";
        s.reviveScene = "DoubleRevive";
        s.refreshScene = "DoubleRefresh";
        return s;
    }();
    return settings;
}
