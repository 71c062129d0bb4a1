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

void Scheduler::RunFrameEntries() {
    std::size_t i = 0;
    while (i < _frameDelegates.size()) {
        if (_frameDelegates[i].RealFrame > _curFrame) {
            ++i;
            continue;
        }
        const uint32_t id = _frameDelegates[i].ID;
        const OnScheduler callback = _frameDelegates[i].Callback;  // the list may grow under it
        callback();
        const std::size_t at = Locate(_frameDelegates, i, id);
        if (at == _frameDelegates.size())
            continue;  // removed by its callback: the next one stands at i
        i = at;
        if (_frameDelegates[i].IsLoop) {
            _frameDelegates[i].RealFrame += _frameDelegates[i].Frame;
            ++i;
        } else {
            _frameDelegates.erase(_frameDelegates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Scheduler::RunTimeEntries() {
    std::size_t i = 0;
    while (i < _timeSchedulers.size()) {
        if (_timeSchedulers[i].RealTime > Clock()) {
            ++i;
            continue;
        }
        const uint32_t id = _timeSchedulers[i].ID;
        const OnScheduler callback = _timeSchedulers[i].Callback;
        callback();
        const std::size_t at = Locate(_timeSchedulers, i, id);
        if (at == _timeSchedulers.size())
            continue;  // removed by its callback: the next one stands at i
        i = at;
        if (_timeSchedulers[i].IsLoop) {
            // The next due time counts from the previous one, so a late timer catches up.
            _timeSchedulers[i].RealTime += _timeSchedulers[i].Time;
            ++i;
        } else {
            _timeSchedulers.erase(_timeSchedulers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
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
