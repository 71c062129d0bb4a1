// The host's log: level names, listeners, the queue for other threads, line formatting.
#include "host/core/Log.h"

#include <algorithm>

namespace host {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

void Log::Info(const std::string& message, const std::string& tag) {
    Write(LogLevel::Info, message, tag);
}
void Log::Warning(const std::string& message, const std::string& tag) {
    Write(LogLevel::Warning, message, tag);
}
void Log::Error(const std::string& message, const std::string& tag) {
    Write(LogLevel::Error, message, tag);
}

void Log::Write(LogLevel level, const std::string& message, const std::string& tag) {
    LogEntry entry{level, tag, message};
    // `owner_` is set once in the constructor, so it can be read here without the lock.
    if (std::this_thread::get_id() != owner_) {
        const std::lock_guard<std::mutex> lock(queueMutex_);
        queued_.push_back(std::move(entry));
        return;
    }
    Deliver(entry);
}

// Call it on the owner's thread: Deliver runs the listeners right here, and `listeners_` has no
// lock.
void Log::DeliverQueued() {
    std::vector<LogEntry> lines;
    {
        const std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapping keeps the lock short, so other threads can go on logging while listeners run.
        // What they write meanwhile waits for the next call.
        lines.swap(queued_);
    }
    for (const LogEntry& entry : lines) Deliver(entry);
}

void Log::Deliver(const LogEntry& entry) {
    // A listener may add or remove listeners; walk a copy so the walk stays valid.
    const auto listeners = listeners_;
    // A listener removed during the walk still gets this entry; one added gets its first with the
    // next.
    for (const auto& listener : listeners) listener(entry);
}

void Log::AddListener(const Listener& listener) {
    listeners_.push_back(listener);
}

void Log::RemoveListener(const Listener& listener) {
    // Only the first match goes, so a listener added twice is called twice per line and needs two
    // removals.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

std::string FormatLogEntry(const LogEntry& entry) {
    // Indexed by the level's number, so the letters must keep the order of LogLevel. A warning
    // "slow" tagged "net" becomes "[W] net: slow".
    static const char kLetters[] = {'I', 'W', 'E'};
    std::string line = "[";
    line += kLetters[static_cast<int>(entry.level)];
    line += "] ";
    if (!entry.tag.empty()) line += entry.tag + ": ";
    line += entry.message;
    return line;
}

}  // namespace host
