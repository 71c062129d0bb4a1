// FrameMarks: what each frame of a script did, for scripts/profile and the benchmarks.
#pragma once
// The headless runner's --frame-marks writes one line per frame the game runs: its number, then
// the words that apply to it (not for the closing frame of --quit-after-frames, which draws
// nothing), so that a profile of the run (one per frame) can pick out the frames a figure is
// about; the benchmarks read the same marks to time those frames:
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
    struct Frame {
        uint32_t number = 0;
        bool move = false, held = false, drop = false, lines = false;
        std::string shows;  // " shows NAME" for each screen that began to show
    };

    // Hooks onto the runner's frames, inside any hooks set before (a screenshot's, a timer's:
    // what the marks look at is not in the frame they time).
    void Watch(ScriptRunner& runner);
    // The file written when the marks go; false when it cannot be written.
    bool WriteAtEnd(const std::filesystem::path& file);
    ~FrameMarks();

    const std::vector<Frame>& Frames() const { return frames_; }

  private:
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
