// GlobalConst: the game's constant table of folders, fonts, sounds, effects and palettes.
#pragma once

#include <array>

// The game's constant table.
struct GlobalConst {
    // Resource folders.
    static constexpr const char* PATH_UI = "Prefabs/UI/";
    static constexpr const char* PATH_IMAGE = "Image/";
    static constexpr const char* PATH_CONFIG = "Config/";
    static constexpr const char* PATH_EFFECT = "Effect/";
    static constexpr const char* PATH_SOUND = "Sound/";
    static constexpr const char* PATH_FONT = "Font/";
    static constexpr const char* PATH_ANIMATOR = "Animator/";

    // Fonts.
    static constexpr const char* CHINESEFONTNAME = "mljxx";
    static constexpr const char* ENGLISHFONTNAME = "showcardgothic";

    // Sounds.
    static constexpr const char* SOUND_CHESSES_BREAK = "Break_Ring";
    static constexpr const char* SOUND_CHESSES_MOUSEDOWN = "Pickup_Ring";
    static constexpr const char* SOUND_CHESSES_GOBACK = "Back_Ring";
    static constexpr const char* SOUND_CHESSES_PUTON = "Putdown_Ring";
    static constexpr const char* SOUND_CHESSES_ENTER = "Impact_Ring";
    static constexpr const char* SOUND_UI_CLOSE = "Close_UI";
    static constexpr const char* SOUND_UI_JUMP = "Jump_UI";
    static constexpr const char* SOUND_GAME_OVER = "Lose";
    static constexpr const char* SOUND_GAME_CHEER = "Cheer";
    static constexpr const char* SOUND_GAME_GETSCORE = "GetScore";
    static constexpr const char* SOUND_GAME_SCANLINE = "scanLine";
    static constexpr const char* SOUND_GAME_OPENGAME = "sss";
    static constexpr const char* SOUND_EFFECT_EMISSION = "Fireworks_Swoosh";
    static constexpr const char* SOUND_EFFECT_CRACKLE = "Fireworks_Crackle";
    static constexpr const char* SOND_EFFECT_GAMEBIU = "Game_Biu";
    static constexpr const char* SOUND_EFFECT_BOOM = "Boom";
    static constexpr const char* SOUN_EFFECT_NEWRECORD = "NewRecord";

    // Effects and the combo words' sprites.
    static constexpr const char* EFFECT_XIAOCHU_LINE = "eff_xiaochuline";
    static constexpr const char* EFFECT_NEWHIGHSCORE = "eff_newhighscore";
    static constexpr const char* COMBO_GOOD = "good";
    static constexpr const char* COMBO_GREAT = "cool";
    static constexpr const char* COMBO_PERFECT = "excellent";

    // Revives per game, and the score that always earns the revive offer.
    static constexpr int MAXREVIVECOUNT = 1;
    static constexpr int ADSMAXSCORE = 200;

    // Palettes: entry i is the RingColor shown for palette index i.
    static constexpr std::array<int, 9> COMMONMODE = {0, 1, 2, 3, 4, 5, 12, 7, 8};
    // The same index can give different values in the two palettes: index 1 gives 1 in COMMONMODE
    // and 9 here, while index 6 gives 12 in both. RingColor 7 sits at index 7 there and at index 8
    // here, so a colour cannot be turned back into an index without knowing the palette.
    static constexpr std::array<int, 9> COLORBLINDNESS = {0, 9, 10, 5, 4, 11, 12, 13, 7};
};
