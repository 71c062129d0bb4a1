// The host's clock: game and real time, the frame's delta and the frame count.
#pragma once

#include <cstdint>

namespace host {

// The host's clock. Headless platforms feed it exact frame times, so it is a virtual clock and
// every run with the same script reads the same times. Sums are kept in double so that long runs
// do not drift; readers get the 32-bit floats the game works with.
class Clock {
  public:
    float Time() const { return static_cast<float>(time_); }
    float DeltaTime() const { return deltaTime_; }
    float RealTimeSinceStartup() const { return static_cast<float>(realTime_); }
    uint32_t FrameCount() const { return frameCount_; }

    void Advance(float deltaTime, float realDeltaTime) {
        deltaTime_ = deltaTime;
        time_ += deltaTime;
        realTime_ += realDeltaTime;
        ++frameCount_;
    }

  private:
    double time_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    uint32_t frameCount_ = 0;
};

}  // namespace host
