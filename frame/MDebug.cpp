// The diagnostics log: level masks, the overlay, the day's log file, kept per host.
#include "frame/MDebug.h"

#include <chrono>
#include <ctime>

#include "frame/LogWriter.h"
#include "frame/ScreenDebug.h"
#include "frame/Singleton.h"

// Messages go out through the host's log and come back through a listener, which sorts them to the
// screen overlay and the day's file. The state behind this is made per host on first use, and each
// public call reaches it through State(). A host level is turned into a log type and then into a
// level, which is tested against one mask for the screen and another for the file. The file's
// writer is made only when the first line is due, and its own error reports are kept out of the
// file so that they cannot loop.
const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::None:
            return "None";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "None";
}

LogType LogTypeOf(host::LogLevel level) {
    switch (level) {
        case host::LogLevel::Error:
            return LogType::Error;
        case host::LogLevel::Warning:
            return LogType::Warning;
        case host::LogLevel::Info:
            return LogType::Log;
    }
    return LogType::Log;
}

// Exceptions count as errors, and asserts rank lowest, as Debug. A host Info line arrives as
// LogType::Log and so becomes Info again.
LogLevel LevelOfLogType(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            return LogLevel::Error;
        case LogType::Warning:
            return LogLevel::Warning;
        case LogType::Log:
            return LogLevel::Info;
        case LogType::Assert:
            return LogLevel::Debug;
    }
    return LogLevel::Debug;
}

// Levels are bit patterns, not ranks: Warning is 3, the bits of Debug and Info together. With mask
// 4 (Error), Warning gives 3 & 4 = 0 and fails, while Error gives 4 and passes. None is 0 and
// passes every mask.
bool LevelPasses(LogLevel level, LogLevel mask) {
    const auto bits = static_cast<uint8_t>(level);
    return (bits & static_cast<uint8_t>(mask)) == bits;
}

namespace {

// The local time as "yyyy-MM-dd HH:mm:ss,fff", or as "yyyyMMdd" for the file's name.
std::string LocalTime(bool dateOnly) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same instant as the seconds, so the two parts of the stamp agree.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Each field zero-padded to `width` digits.
    std::string text;
    const auto put = [&text](long value, int width, const char* after) {
        std::string digits;
        // Digits are added from the right until the value is used up and the width is reached: 7
        // at width 2 gives "07", and 0 gives "00".
        for (; value > 0 || static_cast<int>(digits.size()) < width; value /= 10) {
            digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        }
        text += digits;
        text += after;
    };
    // tm_year counts from 1900 and tm_mon from 0, so 124 is the year 2024 and month 2 is written
    // "03".
    const long year = local.tm_year + 1900L;
    if (dateOnly) {
        put(year, 4, "");
        put(local.tm_mon + 1, 2, "");
        put(local.tm_mday, 2, "");
        return text;
    }
    put(year, 4, "-");
    put(local.tm_mon + 1, 2, "-");
    put(local.tm_mday, 2, " ");
    put(local.tm_hour, 2, ":");
    put(local.tm_min, 2, ":");
    put(local.tm_sec, 2, ",");
    put(static_cast<long>(millis), 3, "");
    return text;
}

// MDebug's state in the running host: it starts listening when it is made, on MDebug's first use.
class MDebugState {
  public:
    MDebugState() : _log(host::Host::Current().GetLog()) { _log.AddListener(Listener()); }
    // Runs before the members are destroyed, so the listener is gone by the time the writer shuts
    // down.
    ~MDebugState() { _log.RemoveListener(Listener()); }

    std::unique_ptr<LogWriter> _logWriter;
    // 7 sets all three bits, so every level passes; the Error masks below let through neither
    // Debug, Info nor Warning.
    LogLevel CurrentLogLevels = static_cast<LogLevel>(7);
    LogLevel CurrentScreenLevels = LogLevel::Error;
    LogLevel CurrentWriteLevels = LogLevel::Error;
    bool _isOpenWrite = false;
    bool _isOpenScreenDebug = true;

  private:
    host::Log::Listener Listener() { return host::Log::Listener::Bind(this, &MDebugState::OnLog); }

    void OnLog(const host::LogEntry& entry) {
        const LogType type = LogTypeOf(entry.level);
        const LogLevel level = LevelOfLogType(type);
        const std::string stackTrace;  // the host's lines carry none
        if (LevelPasses(level, CurrentScreenLevels) && _isOpenScreenDebug) {
            // With no overlay the line is skipped on screen only; the file part below still runs.
            if (ScreenDebug* overlay = ScreenDebug::Instance()) {
                overlay->LogInfo(entry.message, stackTrace, type);
            }
        }
        // The writer's own reports stay out of its file.
        if (entry.tag == LogWriter::kTag) return;
        if (LevelPasses(level, CurrentWriteLevels) && _isOpenWrite) {
            // An Error "disk" becomes " [SYS_Error]: disk" plus a newline, and the writer adds
            // another, so a blank line follows each entry.
            MDebug::WriteLog(std::string(" [SYS_") + LogLevelName(level) + "]: " + entry.message +
                                 "\n" + stackTrace,
                             level);
        }
    }

    host::Log& _log;
};

MDebugState& State() {
    return host::Host::Current().GetSingletons().Plain<MDebugState>();
}

}  // namespace

void MDebug::Info(const std::string& message) {
    // Called for its side effect: it makes the state, and with it the listener, before the line is
    // logged. Otherwise the first message would go unheard.
    State();
    host::Host::Current().GetLog().Info(message);
}
void MDebug::Log(const std::string& message) {
    Info(message);
}
void MDebug::Warning(const std::string& message) {
    State();
    host::Host::Current().GetLog().Warning(message);
}
void MDebug::Error(const std::string& message) {
    State();
    host::Host::Current().GetLog().Error(message);
}

void MDebug::SetWriteLog(bool on) {
    State()._isOpenWrite = on;
}
void MDebug::SetScreenDebug(bool on) {
    State()._isOpenScreenDebug = on;
}
bool MDebug::IsWriteLog() {
    return State()._isOpenWrite;
}
bool MDebug::IsScreenDebug() {
    return State()._isOpenScreenDebug;
}

LogLevel MDebug::CurrentLogLevels() {
    return State().CurrentLogLevels;
}
LogLevel MDebug::CurrentScreenLevels() {
    return State().CurrentScreenLevels;
}
LogLevel MDebug::CurrentWriteLevels() {
    return State().CurrentWriteLevels;
}
// Replaces the whole mask. Passing Warning (3) admits Debug, Info and Warning but shuts out Error,
// since 4 & 3 is 0.
void MDebug::SetCurrentScreenLevels(LogLevel mask) {
    State().CurrentScreenLevels = mask;
}
void MDebug::SetCurrentWriteLevels(LogLevel mask) {
    State().CurrentWriteLevels = mask;
}

// Neither the switch nor the mask is checked here; OnLog does that, so a direct call writes
// regardless.
void MDebug::WriteLog(const std::string& message, LogLevel /*level*/) {
    MDebugState& state = State();
    if (!state._logWriter) {
        host::Host& h = host::Host::Current();
        // The day is fixed when the writer is made, so a run past midnight stays in the same file.
        // A writer that failed to open is kept and not retried.
        state._logWriter =
            std::make_unique<LogWriter>(h.GetLog(), h.GetPlatform().DataFolder(), LocalTime(true));
    }
    state._logWriter->Write(LocalTime(false) + message);
}

void MDebug::Release() {
    // The closed writer stays in place, so WriteLog does not open a new one.
    if (LogWriter* writer = State()._logWriter.get()) writer->Release();
}

std::string MDebug::GetStacksInfo() {
    return {};
}

LogWriter* MDebug::Writer() {
    return State()._logWriter.get();
}
