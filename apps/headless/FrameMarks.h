// FrameMarks: the headless runner's --frame-marks, what each frame did, for scripts/profile.
#pragma once
// One line per frame the game runs: its number, then the words that apply to it, so that a
// profile of the run (one per frame) can pick out the frames a figure is about:
//   move        the frame carries a pointer move
//   held        a tray piece is held at the frame's end (a move and held: a drag frame)
//   drop        a piece held at the end of the frame before is held no more (it was let go)
//   lines       the board's combo went up: the move eliminated lines
//   shows NAME  the screen NAME began to show in this frame (one per screen)
// What it looks at costs little (the screens on show and their tray; the file is written at the
// end), but it runs between frames, so a profile counts it (some 600 instructions) in the frame
// after.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/script/ScriptRunner.h"

class BoardModeUI;
class GameTimeModeUI;
class UIBase;
class UIManager;

class FrameMarks {
  public:
    // Hooks onto the runner's frames after any hooks set before (a screenshot's); false when the
    // file cannot be written.
    bool Watch(ScriptRunner& runner, const std::filesystem::path& file);
    // Writes the file.
    ~FrameMarks();

  private:
    struct Frame {
        uint32_t number = 0;
        bool move = false, held = false, drop = false, lines = false;
        std::string shows;  // " shows NAME" for each screen that began to show
    };
    // A screen on show and what it is, if a board (one of the two kinds).
    struct Screen {
        std::string name;
        const UIBase* screen = nullptr;
        const BoardModeUI* board = nullptr;
        const GameTimeModeUI* trial = nullptr;
    };

    void After(host::Host& host);
    // Whether a piece of the board on show is held, and its combo (none and 0 without a board).
    void ReadBoard(const UIManager& ui, bool& held, int& combo);

    std::ofstream out_;
    bool moved_ = false;
    bool held_ = false;
    int combo_ = 0;
    std::vector<std::string> showing_;
    std::vector<Screen> screens_;
    std::vector<Frame> frames_;
};
