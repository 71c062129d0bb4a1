// ModeSettings: what a board mode states about its board, clips, line effects and videos.
#pragma once

#include <array>

#include "board/EliminateData.h"
#include "board/GameMode.h"
#include "host/core/Vec2.h"
#include "host/motion/Easing.h"

// Where a line effect starts and how far it reaches, for one direction of the line search: the
// effect is turned by `rotation`, put where a ray from the line's first cell along `aim` meets
// the screen's edge, and grown to `ratio` x `lengthScale` + `lengthAdd` units, ratio being the
// screen's height to width over 16:9.
struct LineGeometry {
    float rotation = 0;
    host::Vec2 aim;
    float lengthScale = 0;
    float lengthAdd = 0;
};

// Everything a board mode states about its board; the rules loop shared by the modes reads its
// sizes, clips, timings and video placements from here. What the menu, the saves and the other
// screens know of a mode too (its screen name, its words and keys, its back button's placement,
// its revive threshold) is in its row of ModeFacts (persistence/ModeFacts.h).
struct ModeSettings {
    const char* name = "";  // the screen's: its ModeFacts screen name
    ::GameMode mode = ::GameMode::Classic;
    int maxRowCount = 3;    // board side for the line search
    int maxColumn = 3;      // board width in cell keys
    int needRingCount = 3;  // ring sizes the generated pieces may use
    const char* openClip = "";
    const char* closeClip = "";
    float closeClipMinimum = 0.734f;  // the closing clip's length at the least

    // The tray: its node, its place in play and its place after the closing clip.
    const char* blockPath = "BlockObj";
    host::Vec2 blockPos{0, 91};
    host::Vec2 blockRestorePos{0, 91};
    // Confirmed resets counted on every show: the reset interstitial comes at the third.
    int resetCountOnShow = 1;
    // The board node's scale in play, which the layout returns to after the closing clip.
    float layoutScale = 1;
    // Cells are made ready before their key is looked up, so one with a taken key is made ready
    // too (it stays off the board either way).
    bool initCellsBeforeKey = false;
    // A line's cells break, and its effect starts, in the order of Row + Column x side (column
    // by column) rather than by cell key (row by row).
    bool breakColumnFirst = false;
    // The score text's punch: its growth to twice the size.
    host::EaseKind scorePunchEase = host::EaseKind::Linear;

    // By EliminateDir: Horizontal, Vertical, LeftOblique, RightOblique.
    std::array<LineGeometry, 4> lines{};
    // The line effect's scale, set as it starts.
    host::Vec2 lineEffectScale{1, 1};

    // Rewarded-video and interstitial placements.
    const char* rollBackScene = "";
    const char* reviveScene = "";
    const char* refreshScene = "";
    const char* resetScene = "ResetTheGame";
    const char* gameOverScene = "GameOver";

    const LineGeometry& Line(EliminateDir dir) const {
        switch (dir) {
            case EliminateDir::Vertical:
                return lines[1];
            case EliminateDir::LeftOblique:
                return lines[2];
            case EliminateDir::RightOblique:
                return lines[3];
            default:
                return lines[0];
        }
    }
};
