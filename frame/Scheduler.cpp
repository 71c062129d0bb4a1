// Ticking frame-counted callbacks, timers and updators, safe against changes mid-walk.
#include "frame/Scheduler.h"

#include <algorithm>

namespace {
float Clock() {
    return host::Host::Current().GetClock().Time();
}

// Where the entry with `id` stands now, searching from `hint`: callbacks may append entries,
// which never moves it, but a callback that removes entries would, and the walk must not then
// drop or advance the wrong one.
template <class Entry>
std::size_t Locate(const std::vector<Entry>& list, std::size_t hint, uint32_t id) {
    if (hint < list.size() && list[hint].ID == id) return hint;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].ID == id) return i;
    }
    return list.size();
}
}  // namespace

Scheduler::~Scheduler() {
    _frameDelegates.clear();
    _timeSchedulers.clear();
    _updateScheduler.clear();
}

void Scheduler::Update() {
    ++_curFrame;
    RunFrameEntries();
    RunTimeEntries();
    RunUpdators();
}

// One walk over frame or time entries: a due entry's callback runs; then a one-shot entry is
// removed at its position (the walk stays there) and a looping one is moved on by `reschedule`.
template <class Entry, class IsDue, class Reschedule>
void WalkEntries(std::vector<Entry>& list, IsDue isDue, Reschedule reschedule) {
    std::size_t i = 0;
    while (i < list.size()) {
        if (!isDue(list[i])) {
            ++i;
            continue;
        }
        const uint32_t id = list[i].ID;
        const OnScheduler callback = list[i].Callback;  // the list may grow under it
        callback();
        const std::size_t at = Locate(list, i, id);
        if (at == list.size()) continue;  // removed by its callback: the next one stands at i
        i = at;
        if (list[i].IsLoop) {
            reschedule(list[i]);
            ++i;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Scheduler::RunFrameEntries() {
    WalkEntries(
        _frameDelegates, [this](const FrameScheduler& e) { return e.RealFrame <= _curFrame; },
        [](FrameScheduler& e) { e.RealFrame += e.Frame; });
}

void Scheduler::RunTimeEntries() {
    // The next due time counts from the previous one, so a late timer catches up.
    WalkEntries(
        _timeSchedulers, [](const TimeScheduler& e) { return e.RealTime <= Clock(); },
        [](TimeScheduler& e) { e.RealTime += e.Time; });
}

void Scheduler::RunUpdators() {
    for (std::size_t i = 0; i < _updateScheduler.size(); ++i) {
        const OnScheduler callback = _updateScheduler[i];
        callback();
    }
}

void Scheduler::AddFrame(uint32_t frame, bool isLoop, const OnScheduler& callback) {
    ++_curAllotID;
    _frameDelegates.push_back({_curAllotID, frame, _curFrame + frame, isLoop, callback});
}

void Scheduler::RemoveFrame(const OnScheduler& callback) {
    auto it = std::find_if(_frameDelegates.begin(), _frameDelegates.end(),
                           [&](const FrameScheduler& e) { return e.Callback == callback; });
    if (it != _frameDelegates.end()) _frameDelegates.erase(it);
}

void Scheduler::AddTimer(float time, bool isLoop, const OnScheduler& callback) {
    if (IsAddTimer(time, isLoop, callback)) return;
    ++_curAllotID;
    _timeSchedulers.push_back({_curAllotID, Clock() + time, time, isLoop, callback});
}

bool Scheduler::IsAddTimer(float time, bool isLoop, const OnScheduler& callback) const {
    return std::any_of(_timeSchedulers.begin(), _timeSchedulers.end(), [&](const TimeScheduler& e) {
        return e.Callback == callback && e.Time == time && e.IsLoop == isLoop;
    });
}

void Scheduler::RemoveTimer(const OnScheduler& callback) {
    if (!callback) return;
    auto it = std::find_if(_timeSchedulers.begin(), _timeSchedulers.end(),
                           [&](const TimeScheduler& e) { return e.Callback == callback; });
    if (it != _timeSchedulers.end()) _timeSchedulers.erase(it);
}

void Scheduler::AddUpdator(const OnScheduler& callback) {
    _updateScheduler.push_back(callback);
}

void Scheduler::RemoveUpdator(const OnScheduler& callback) {
    auto it = std::find(_updateScheduler.begin(), _updateScheduler.end(), callback);
    if (it != _updateScheduler.end()) _updateScheduler.erase(it);
}
