// SDL's events as the game's input: positions in drawn pixels, fingers, keys and the window.
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

namespace {

using Kind = host::PointerEvent::Kind;

// Motion and button events keep their position in different members of SDL's event union, so the
// coordinates go into the one that `type` selects. `which` names the device: 0 stands for an
// ordinary mouse here, and SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
    }
    return e;
}

// Zeroing the event leaves `keysym.mod` at no modifier, so a test of a shortcut sets it
// afterwards. `repeat` marks the further key-downs sent while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

TEST(SdlInputTest, MouseAndFingersArriveAtTheirDrawnPixels) {
    platform::SdlInput input;
    // The scale turns mouse points into pixels, (10, 20) to (20, 40), while the pixel size
    // stretches SDL's finger positions, which run from 0 to 1: 0.25 of 800 is 200 and 0.5 of 1600
    // is 800.
    input.SetWindowScale(2, 800, 1600);  // a high-DPI window of 400 x 800 points
    input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Take(Mouse(SDL_MOUSEMOTION, 30, 40));
    input.Take(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    input.Take(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID));  // a finger's echo: dropped
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Finger 7 is expected as pointer 8, since the mouse is pointer 0 and fingers are numbered one
    // up from SDL's id.
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    input.Take(finger);
    const host::FrameInput frame = input.TakeFrame();
    // Five events went in and the echo is dropped. This must stop the test on a mismatch, because
    // the loop below indexes four entries.
    ASSERT_EQ(frame.pointers.size(), 4u);
    const struct {
        Kind kind;
        int id;
        float x, y;
    } expected[] = {{Kind::Down, 0, 20, 40},
                    {Kind::Move, 0, 60, 80},
                    {Kind::Up, 0, 60, 80},
                    {Kind::Down, 8, 200, 800}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frame.pointers[i].kind, expected[i].kind) << i;
        EXPECT_EQ(frame.pointers[i].pointerId, expected[i].id) << i;
        EXPECT_FLOAT_EQ(frame.pointers[i].screen.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(frame.pointers[i].screen.y, expected[i].y) << i;
    }
    EXPECT_TRUE(input.TakeFrame().pointers.empty());  // each frame takes what came since the last
}

TEST(SdlInputTest, KeysAndTheWindowBecomeTheGamesKeysAndAppEvents) {
    platform::SdlInput input;
    input.Take(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.Take(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // a held key's repeats are not presses
    input.Take(Key(SDL_KEYUP, SDLK_ESCAPE));
    input.Take(Key(SDL_KEYDOWN, SDLK_F1));
    // F12 adds no entry to `frame.keys`; its release alone raises the screenshot request read at
    // the end.
    input.Take(Key(SDL_KEYUP, SDLK_F12));
    input.Take(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.Take(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: no second pause
    input.Take(Window(SDL_WINDOWEVENT_RESTORED));
    // The window was restored before this, so quitting pauses the game once more ahead of Quit:
    // Pause, Resume, Pause, Quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Take(quit);
    const host::FrameInput frame = input.TakeFrame();
    ASSERT_EQ(frame.keys.size(), 3u);
    EXPECT_EQ(frame.keys[0].code, host::kKeyBack);
    EXPECT_TRUE(frame.keys[0].down);
    EXPECT_EQ(frame.keys[1].code, host::kKeyBack);
    EXPECT_FALSE(frame.keys[1].down);
    EXPECT_EQ(frame.keys[2].code, host::kKeyDebugOverlay);
    EXPECT_EQ(frame.appEvents,
              (std::vector<host::AppEvent>{host::AppEvent::Pause, host::AppEvent::Resume,
                                           host::AppEvent::Pause, host::AppEvent::Quit}));
    EXPECT_TRUE(input.Closed());
    // Taking the request clears it, so one F12 gives one screenshot.
    EXPECT_TRUE(input.TakeScreenshotKey());
    EXPECT_FALSE(input.TakeScreenshotKey());
}

TEST(SdlInputTest, ThePlayKeysArriveWithTheirCodesAndOnlyTheArrowsAndTabRepeat) {
    platform::SdlInput input;
    // Both Enter keys share one code, and keypad digits share those of the top row. Digit codes
    // run on from `kKeyDigit1`, so 3 is that plus 2.
    const std::pair<SDL_Keycode, int> keys[] = {
        {SDLK_TAB, host::kKeyTab},
        {SDLK_RETURN, host::kKeyEnter},
        {SDLK_KP_ENTER, host::kKeyEnter},
        {SDLK_SPACE, host::kKeySpace},
        {SDLK_LEFT, host::kKeyLeft},
        {SDLK_RIGHT, host::kKeyRight},
        {SDLK_UP, host::kKeyUp},
        {SDLK_DOWN, host::kKeyDown},
        {SDLK_1, host::kKeyDigit1},
        {SDLK_KP_3, host::kKeyDigit1 + 2},
        {SDLK_u, host::kKeyU},
        {SDLK_r, host::kKeyR},
    };
    for (const auto& [sym, code] : keys) {
        input.Take(Key(SDL_KEYDOWN, sym));
        input.Take(Key(SDL_KEYUP, sym));
        // Emptying the input on each pass leaves just this key's press and release in the frame,
        // and nothing over for the repeats below.
        const host::FrameInput frame = input.TakeFrame();
        ASSERT_EQ(frame.keys.size(), 2u) << sym;
        EXPECT_EQ(frame.keys[0].code, code) << sym;
        EXPECT_TRUE(frame.keys[0].down);
        EXPECT_EQ(frame.keys[1].code, code) << sym;
        EXPECT_FALSE(frame.keys[1].down);
    }
    input.Take(Key(SDL_KEYDOWN, SDLK_DOWN, true));    // held: it moves on
    input.Take(Key(SDL_KEYDOWN, SDLK_RETURN, true));  // held: one press only
    input.Take(Key(SDL_KEYDOWN, SDLK_a));             // not a key the game plays with
    SDL_Event withCtrl = Key(SDL_KEYDOWN, SDLK_r);    // the browser's or desktop's own shortcut
    withCtrl.key.keysym.mod = KMOD_LCTRL;
    input.Take(withCtrl);
    // Of the four events only the held Down arrow comes through: Return's repeat, the unmapped A
    // and Ctrl+R leave nothing.
    const host::FrameInput frame = input.TakeFrame();
    ASSERT_EQ(frame.keys.size(), 1u);
    EXPECT_EQ(frame.keys[0].code, host::kKeyDown);
}

}  // namespace
