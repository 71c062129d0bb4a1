// FramePacer: holds the desktop loop to the frame rate when presenting does not wait.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

// Holds the desktop loop to the game's frame rate when presenting does not wait for the display
// (the offscreen driver, some virtual displays, a refused vsync). Unpaced, the loop would spin,
// and a GL driver that queues what it is handed grows its queue (and the memory) with it.
//
// Frames are due one period apart: after a frame's present the pacer sleeps until the next is
// due. A late frame starts the count afresh instead of hurrying the next ones. A present that
// itself waited a quarter of a period or more is taken as the display's pacing, and nothing is
// added to it.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::duration)>;

    FramePacer(Now now, Sleep sleep);
    // The steady clock and a real sleep.
    FramePacer();

    // Call right before presenting, so the present's own wait can be told apart.
    void PresentStarts();
    // Call right after: sleeps what the frame has left of 1 / `targetFrameRate` seconds (a
    // rate of 0 or less: 60 a second) and answers the time slept.
    Clock::duration PresentEnded(int targetFrameRate);

  private:
    Now now_;
    Sleep sleep_;
    Clock::time_point presentStart_{};
    std::optional<Clock::time_point> frameStart_;  // when the frame being made was due
};
