// The host's log: levels, entries, listeners, and lines from other threads queued for a frame.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Callback.h"

namespace host {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string tag;  // empty when the line has none
    std::string message;
};

// The host's log: every line goes to the listeners in the order they were added. Listeners are
// removed by equality, so one made with Callback::Bind can be removed with a fresh copy.
// Listeners only ever run on the thread that made the log (the game's): a line written on any
// other thread waits in a queue until DeliverQueued, which the host calls at the start of a frame.
class Log {
  public:
    Log() : owner_(std::this_thread::get_id()) {}

    using Listener = Callback<const LogEntry&>;

    void Info(const std::string& message, const std::string& tag = {});
    void Warning(const std::string& message, const std::string& tag = {});
    void Error(const std::string& message, const std::string& tag = {});
    void Write(LogLevel level, const std::string& message, const std::string& tag = {});

    void AddListener(const Listener& listener);
    void RemoveListener(const Listener& listener);

    // Hands the lines other threads wrote since the last call to the listeners, in order.
    void DeliverQueued();

  private:
    void Deliver(const LogEntry& entry);

    std::vector<Listener> listeners_;
    std::thread::id owner_;
    std::mutex queueMutex_;
    std::vector<LogEntry> queued_;
};

// "[W] tag: message": how the runner and the desktop program print a line.
std::string FormatLogEntry(const LogEntry& entry);

}  // namespace host
