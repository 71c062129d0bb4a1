#pragma once

#include <string>
#include <vector>

#include "host/Callback.h"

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
class Log {
  public:
    using Listener = Callback<const LogEntry&>;

    void Info(const std::string& message, const std::string& tag = {});
    void Warning(const std::string& message, const std::string& tag = {});
    void Error(const std::string& message, const std::string& tag = {});
    void Write(LogLevel level, const std::string& message, const std::string& tag = {});

    void AddListener(const Listener& listener);
    void RemoveListener(const Listener& listener);

  private:
    std::vector<Listener> listeners_;
};

// "[W] tag: message": how the runner and the desktop program print a line.
std::string FormatLogEntry(const LogEntry& entry);

}  // namespace host
