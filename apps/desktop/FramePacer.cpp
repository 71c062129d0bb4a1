// Sleeping out the rest of a frame's period after its present (FramePacer.h).
#include "apps/desktop/FramePacer.h"

#include <thread>
#include <utility>

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); },
                 [](Clock::duration d) { std::this_thread::sleep_for(d); }) {}

void FramePacer::PresentStarts() {
    presentStart_ = now_();
}

FramePacer::Clock::duration FramePacer::PresentEnded(int targetFrameRate) {
    const Clock::time_point now = now_();
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (targetFrameRate > 0 ? targetFrameRate : 60)));
    const bool displayPaced = now - presentStart_ >= period / 4;
    if (displayPaced || !frameStart_ || now >= *frameStart_ + period) {
        frameStart_ = now;
        return Clock::duration::zero();
    }
    const Clock::time_point due = *frameStart_ + period;
    sleep_(due - now);
    // The next period counts from when this frame was due, not from when the sleep ended, so
    // a sleep that overshoots does not slow the rate.
    frameStart_ = due;
    return due - now;
}
