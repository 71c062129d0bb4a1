// MessageID: the ids of the messages screens and states send through the message center.
#pragma once

#include <cstdint>

struct MessageID {
    static constexpr uint32_t UI_TEST_CHANGE_NAME = 0x000001;
    static constexpr uint32_t UI_GAME_RESET = 0x200001;
    static constexpr uint32_t UI_GAME_ENTERMENUSTATE = 0x100002;
    static constexpr uint32_t UI_GAME_LOOKADS = 0x100003;
    static constexpr uint32_t UI_GAME_REFUSE_LOOKADS = 0x100004;
    static constexpr uint32_t UI_GAME_SHOW_HINT = 0x100005;
    static constexpr uint32_t UI_GAME_SHOW_MESSAGEBOX = 0x100006;
    // The colour-blind switch changed; the payload is the new ColorMode (an int). Whoever draws
    // rings redraws them in the palette now in use.
    static constexpr uint32_t UI_GAME_CHANGE_COLORMODE = 0x100007;
};
