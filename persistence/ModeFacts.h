// The facts of each game mode that the screens, the saves and the command line share, a row a mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/GameMode.h"
#include "frame/GlobalConst.h"

struct ModeFacts {
    // No page on the menu: what a value outside the four modes is on.
    static constexpr int kNoMenuPage = -1;

    ::GameMode mode;
    // The word that starts it from the command line (--start, scripts/play).
    const char* startName;
    // The registry name of its board's screen.
    const char* screen;
    // The word its saved keys start with: its board ("Classic_ChessesItem_1_2_Rings0") and the
    // running values put aside while another mode is selected ("Classic_CurrentScore").
    const char* word;
    // The key of its stored best score.
    const char* bestKey;
    // Its page on the menu, from 0.
    int menuPage;
    // Its name on screen: the constant string of that id.
    uint32_t nameId;
    // The interstitial placement its board's back button asks for.
    const char* backPlacement;
    // The least score that earns a revive offer whatever the best score; none for a mode that
    // offers no revive.
    std::optional<int> reviveMinScore;

    // The row of `mode`; nullptr for a value outside the four modes.
    static constexpr const ModeFacts* Find(::GameMode mode);
    // The row of the board that plays `mode`: Classic's for a value outside the four modes.
    static constexpr const ModeFacts& BoardOf(::GameMode mode);
    static constexpr const ModeFacts* FindByStartName(std::string_view name);
    static constexpr const ModeFacts* FindByMenuPage(int page);
};

inline constexpr std::array<ModeFacts, 4> kModeFacts = {{
    {::GameMode::Classic, "classic", "GameClassicModeUI", "Classic", "ClassicMaxScore", 0, 14,
     "CloseClassicMode", GlobalConst::ADSMAXSCORE},
    {::GameMode::Double, "double", "GameDoubleModeUI", "Double", "DoubleMaxScore", 1, 15,
     "BackHome", GlobalConst::ADSMAXSCORE},
    {::GameMode::OneRing, "onering", "GameOneRingModeUI", "OneRing", "OneMaxScore", 2, 16,
     "BackHome", GlobalConst::ADSMAXSCORE + 1},
    {::GameMode::Time, "time", "GameTimeModeUI", "Time", "TimeMaxScore", 3, 51, "BackHome",
     std::nullopt},
}};

constexpr const ModeFacts* ModeFacts::Find(::GameMode mode) {
    for (const ModeFacts& facts : kModeFacts) {
        if (facts.mode == mode) return &facts;
    }
    return nullptr;
}

// By index, not through Find's pointer: the undefined-behaviour sanitizer's null check on that
// pointer is no constant expression, and the screens' names are taken from here at compile time.
constexpr const ModeFacts& ModeFacts::BoardOf(::GameMode mode) {
    for (std::size_t i = 0; i < kModeFacts.size(); ++i) {
        if (kModeFacts[i].mode == mode) return kModeFacts[i];
    }
    return kModeFacts[0];
}

constexpr const ModeFacts* ModeFacts::FindByStartName(std::string_view name) {
    for (const ModeFacts& facts : kModeFacts) {
        if (name == facts.startName) return &facts;
    }
    return nullptr;
}

constexpr const ModeFacts* ModeFacts::FindByMenuPage(int page) {
    if (page == kNoMenuPage) return nullptr;
    for (const ModeFacts& facts : kModeFacts) {
        if (facts.menuPage == page) return &facts;
    }
    return nullptr;
}
