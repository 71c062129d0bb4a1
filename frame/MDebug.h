// MDebug: the diagnostics log, its levels and log types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/Log.h"

class LogWriter;

enum class LogLevel : uint8_t { None = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

// The kinds of logged line the overlay colours; the host logs only Error, Warning and Log.
enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogLevelName(LogLevel level);
LogType LogTypeOf(host::LogLevel level);
LogLevel LevelOfLogType(LogType type);
// A level passes a mask when every bit of it is set in the mask.
bool LevelPasses(LogLevel level, LogLevel mask);

// The diagnostics log: from its first use it hears every line of the host's log, shows those
// that pass the screen mask in the ScreenDebug overlay and, with file logging on, appends those
// that pass the write mask to the day's log file. Its state belongs to the running host.
class MDebug {
  public:
    static void Info(const std::string& message);
    static void Log(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    static void SetWriteLog(bool on);
    static void SetScreenDebug(bool on);
    static bool IsWriteLog();
    static bool IsScreenDebug();

    static LogLevel CurrentLogLevels();
    static LogLevel CurrentScreenLevels();
    static LogLevel CurrentWriteLevels();
    static void SetCurrentScreenLevels(LogLevel mask);
    static void SetCurrentWriteLevels(LogLevel mask);

    // Appends "yyyy-MM-dd HH:mm:ss,fff" (local time) and `message` to the log file; the writer
    // is made on the first call.
    static void WriteLog(const std::string& message, LogLevel level);
    // Closes the log file; later lines are dropped.
    static void Release();
    // The call stack, one frame a line; empty, since the host's log carries no stack traces
    // and the standard library of our compilers gives none.
    static std::string GetStacksInfo();

    // The writer, none before the first file line.
    static LogWriter* Writer();
};
