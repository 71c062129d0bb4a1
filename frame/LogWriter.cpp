// The log file's worker thread: queued lines written and flushed, failures told once.
#include "frame/LogWriter.h"

#include <cerrno>
#include <cstring>

#include "host/core/FileCalls.h"

// Lines pass from any calling thread through a queue to one worker, which alone writes them to the
// file. The queue mutex guards the queue and its flags, while this lock, shared by all writers,
// guards the file; the worker never holds both at once.
std::mutex LogWriter::_locker;

LogWriter::LogWriter(host::Log& log, const std::filesystem::path& dataFolder,
                     const std::string& date)
    : _log(log), _logFileName("log_" + date + ".txt") {
    if (dataFolder.empty()) {
        _failed = true;
        _log.Error("no data folder: the log file is not written", kTag);
        return;
    }
    _logPath = dataFolder / "log";
    _logFilePath = _logPath / _logFileName;
    const host::FileError error = host::CreateFolders(_logPath);
    if (error || !host::IsFolder(_logPath)) {
        Fail("cannot create the log folder " + _logPath.string() + ": " +
             (error ? error.Text() : std::string("not a folder")));
        return;
    }
    _file = std::fopen(_logFilePath.string().c_str(), "ab");
    if (!_file) {
        Fail("cannot open the log file " + _logFilePath.string() + ": " + std::strerror(errno));
        return;
    }
    // Started last, once the file is open, so a joinable worker also means that opening succeeded.
    _worker = std::thread([this] { Run(); });
}

LogWriter::~LogWriter() {
    // Must come before _stopping is set: Flush returns at once when stopping, and the file would
    // close with lines still queued.
    Release();
    {
        const std::lock_guard<std::mutex> lock(_queueMutex);
        _stopping = true;
    }
    _queueChanged.notify_all();
    if (_worker.joinable()) _worker.join();
}

bool LogWriter::IsOpen() const {
    const std::lock_guard<std::mutex> lock(_locker);
    return _file != nullptr;
}

void LogWriter::Write(std::string line) {
    {
        const std::lock_guard<std::mutex> lock(_queueMutex);
        // Without a worker nothing would empty the queue, and Flush would wait forever.
        if (!_worker.joinable() || _stopping) return;
        _queue.push_back(std::move(line));
    }
    // Worker and Flush callers share this condition, so waking just one could wake the wrong one.
    _queueChanged.notify_all();
}

void LogWriter::Flush() {
    std::unique_lock<std::mutex> lock(_queueMutex);
    // _writing covers the line already taken off the queue but not yet written.
    _queueChanged.wait(lock, [this] { return (_queue.empty() && !_writing) || _stopping; });
}

void LogWriter::Release() {
    // Flushed before taking _locker, which the worker needs to finish its lines.
    Flush();
    const std::lock_guard<std::mutex> lock(_locker);
    if (_file) std::fclose(_file);
    _file = nullptr;
}

void LogWriter::Run() {
    std::unique_lock<std::mutex> queueLock(_queueMutex);
    while (true) {
        _queueChanged.wait(queueLock, [this] { return !_queue.empty() || _stopping; });
        // Empty here means stopping; lines still queued are handled first.
        if (_queue.empty()) return;
        std::string line = std::move(_queue.front());
        _queue.pop_front();
        _writing = true;
        queueLock.unlock();
        {
            const std::lock_guard<std::mutex> lock(_locker);
            if (_file && !_failed) {
                line += '\n';
                if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() ||
                    std::fflush(_file) != 0) {
                    Fail("cannot write the log file " + _logFilePath.string() + ": " +
                         std::strerror(errno));
                }
            }
        }
        queueLock.lock();
        _writing = false;
        _queueChanged.notify_all();
    }
}

void LogWriter::Fail(const std::string& message) {
    // Told once: later lines are dropped without a word, so a broken file cannot flood the log.
    if (_failed) return;
    _failed = true;
    _log.Error(message, kTag);
}
