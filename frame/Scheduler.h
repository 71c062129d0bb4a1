// Scheduler: frame-counted callbacks, timers on the host clock and per-tick updators.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/Singleton.h"
#include "host/core/Callback.h"

// A callback without arguments bound to an object and a method; equal when both match.
using OnScheduler = host::Callback<>;

struct FrameScheduler {
    uint32_t ID = 0;
    uint32_t Frame = 0;
    uint32_t RealFrame = 0;
    bool IsLoop = false;
    OnScheduler Callback;
};

struct TimeScheduler {
    uint32_t ID = 0;
    float RealTime = 0;
    float Time = 0;
    bool IsLoop = false;
    OnScheduler Callback;
};

// Frame-counted callbacks, timers on the host clock and per-tick updators, ticked once per frame
// by Main.
class Scheduler : public Singleton<Scheduler> {
  public:
    ~Scheduler();

    void Update();

    void AddFrame(uint32_t frame, bool isLoop, const OnScheduler& callback);
    void RemoveFrame(const OnScheduler& callback);
    void AddTimer(float time, bool isLoop, const OnScheduler& callback);
    bool IsAddTimer(float time, bool isLoop, const OnScheduler& callback) const;
    void RemoveTimer(const OnScheduler& callback);
    void AddUpdator(const OnScheduler& callback);
    void RemoveUpdator(const OnScheduler& callback);

    uint32_t CurrentFrame() const { return _curFrame; }
    std::size_t TimerCount() const { return _timeSchedulers.size(); }
    std::size_t FrameEntryCount() const { return _frameDelegates.size(); }
    std::size_t UpdatorCount() const { return _updateScheduler.size(); }

  private:
    void RunFrameEntries();
    void RunTimeEntries();
    void RunUpdators();

    std::vector<FrameScheduler> _frameDelegates;
    std::vector<TimeScheduler> _timeSchedulers;
    std::vector<OnScheduler> _updateScheduler;
    uint32_t _curFrame = 0;
    uint32_t _curAllotID = 0;
};
