// The memory overlay's readings and its text box (AllocationStats.h).
#include "frame/AllocationStats.h"

#include <algorithm>

#include "frame/DebugLabel.h"
#include "host/data/NumberText.h"
#include "host/runtime/Host.h"
#include "host/widgets/TextWidget.h"

namespace {

std::string Megabytes(double bytes) {
    return host::FormatFixed(bytes / (1024.0 * 1024.0), 1) + " MB";
}

std::string Seconds(double seconds) {
    // Times start at -1 for "none yet", so a negative value shows as a dash and never as "-1.0 s".
    if (seconds < 0) return "-";
    return host::FormatFixed(seconds, 1) + " s";
}

}  // namespace

void AllocationStats::OnFirstFrame() {
    _label = MakeDebugLabel(GetHost(), "AllocationStats", {1, 1}, {250, 130});
    // All three start from one reading, so the first window measures growth from here. Left at
    // zero, _windowStart would make the first rate count the whole program as new memory.
    _current = _peak = _windowStart = GetHost().GetPlatform().ResidentMemoryBytes();
    Draw();
}

void AllocationStats::OnFrame() {
    host::Host& h = GetHost();
    _windowElapsed += h.GetClock().DeltaTime();
    if (_windowElapsed < kWindow) return;
    const std::size_t now = h.GetPlatform().ResidentMemoryBytes();
    const double time = h.GetClock().Time();
    // Compared before _current is overwritten below. One fall only sets _lastFall; an interval
    // needs a second, so falls at 10 s and 14 s give 4.
    if (now < _current) {
        if (_lastFall >= 0) _fallInterval = time - _lastFall;
        _lastFall = time;
    }
    // The sizes are unsigned, so a shrinking window is taken as 0 before the subtraction can wrap.
    // Dividing by the real elapsed time, which may overrun kWindow, keeps the rate true after a
    // slow frame.
    _rate = now > _windowStart ? static_cast<double>(now - _windowStart) / _windowElapsed : 0;
    _current = now;
    _peak = std::max(_peak, now);
    _windowStart = now;
    _windowElapsed = 0;
    Draw();
}

void AllocationStats::OnDestroyed() {
    // The box hangs under "/UIRoot", not under this component's node, so it has to be destroyed
    // explicitly.
    if (_label) _label->Destroy();
    _label = nullptr;
}

std::string AllocationStats::Text() const {
    host::TextWidget* text = _label ? DebugLabelText(*_label) : nullptr;
    return text ? text->Text() : std::string();
}

void AllocationStats::Draw() {
    host::TextWidget* text = _label ? DebugLabelText(*_label) : nullptr;
    if (!text) return;
    const bool known = _current > 0;
    const double sinceFall = _lastFall < 0 ? -1 : GetHost().GetClock().Time() - _lastFall;
    text->SetText(std::string("当前内存占用 : ") + (known ? Megabytes(_current) : "-") +
                  "\n最高内存占用 : " + (known ? Megabytes(_peak) : "-") +
                  "\nAllocation rate : " + (known ? Megabytes(_rate) + "/s" : "-") +
                  "\nCollection frequency : " + Seconds(_fallInterval) +
                  "\nLast collect delta : " + Seconds(sinceFall) +
                  "\nAssets held : " + std::to_string(GetHost().Resources().CacheSize()));
}
