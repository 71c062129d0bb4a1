// LogWriter: appends lines to the day's log file in the data folder.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "host/core/Log.h"

// Appends lines to the day's file "log_{date}.txt" in "<data folder>/log/". Lines are queued and
// written, each flushed, by one worker thread; every writer takes the same lock around its file.
// A failure is told once on the host's error log under kTag, and the writer then drops its
// lines: a report about the file must never be sent back into it. After Release the file is
// closed for good and later lines are dropped.
class LogWriter {
  public:
    static constexpr const char* kTag = "LogWriter";

    // `date` is the day as yyyyMMdd; an empty `dataFolder` writes nothing (one log line says so).
    LogWriter(host::Log& log, const std::filesystem::path& dataFolder, const std::string& date);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void Write(std::string line);
    // Waits until every line handed over so far is written (or dropped).
    void Flush();
    void Release();

    const std::filesystem::path& LogFilePath() const { return _logFilePath; }
    bool IsOpen() const;

  private:
    void Run();
    void Fail(const std::string& message);

    host::Log& _log;
    std::filesystem::path _logPath;
    std::string _logFileName;
    std::filesystem::path _logFilePath;
    std::FILE* _file = nullptr;
    bool _failed = false;

    static std::mutex _locker;  // around every file write and close, across writers

    std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::deque<std::string> _queue;
    bool _writing = false;
    bool _stopping = false;
    std::thread _worker;
};
