// The placements where the game may show a full-screen ad or offer a rewarded video.
#pragma once

// Where the game may show a full-screen ad; callers pass the value's name ("GameOver").
enum class AdScene_Interstitial {
    BackHome = 0,
    Time = 1,
    ProductBack = 2,
    Home = 3,
    CloseClassicMode = 4,
    RollBack = 5,
    ResetTheGame = 6,
    GameOver = 7
};

// Where the game offers a rewarded video; callers pass the value's name ("ClassicRevive").
enum class AdScene_Award {
    ClassicRollBack = 0,
    ClassicRevive = 1,
    ClassicRefresh = 2,
    OneRingRollBack = 3,
    OneRingRevive = 4,
    OneRingRefresh = 5,
    DoubleRollBack = 6,
    DoubleRevive = 7,
    DoubleRefresh = 8
};
