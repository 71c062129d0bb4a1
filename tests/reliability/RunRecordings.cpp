// A monkey run's recordings, one file per session (RunRecordings.h).
#include "tests/reliability/RunRecordings.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

namespace reliability {

RunRecordings::RunRecordings(std::filesystem::path folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

// The number comes from files_.size(): with two files made, the next is name_-3.txt. A session
// whose file fails to open is not counted, so its number goes to the next one.
SessionRecorder::Sink RunRecordings::NextSession() {
    std::error_code ec;
    // A failure here is not looked at, since opening the file below then fails and says so.
    std::filesystem::create_directories(folder_, ec);
    const auto path = folder_ / (name_ + "-" + std::to_string(files_.size() + 1) + ".txt");
    // Shared with the sink, which writes the session's `end` as the session goes.
    auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        std::cerr << "monkey: cannot write " << path.string() << ": this session goes unrecorded\n";
        return {};
    }
    // Listed only once open, so MoveTo and Remove deal with no path that was never made.
    files_.push_back(path);
    return [file](const std::string& line) {
        *file << line;
        file->flush();
    };
}

// Answers one path per file, in session order, and one file's failure does not stop the rest.
std::vector<std::filesystem::path> RunRecordings::MoveTo(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> moved;
    std::error_code made;
    if (!folder.empty()) std::filesystem::create_directories(folder, made);
    for (const auto& from : files_) {
        const auto to = folder / from.filename();
        std::error_code ec;
        // The temporary folder is often another file system: then a copy.
        std::filesystem::rename(from, to, ec);
        if (ec) {
            ec.clear();
            std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                       ec);
            // The source goes only after a whole copy, so a failed copy leaves the recording where
            // it was.
            if (!ec) std::filesystem::remove(from, ec);
        }
        if (ec) {
            std::cerr << "monkey: cannot move " << from.string() << " to " << to.string() << ": "
                      << ec.message() << "\n";
            moved.push_back(from);
        } else {
            moved.push_back(to);
        }
    }
    // The list is emptied, so a later Remove cannot touch the moved files.
    files_.clear();
    return moved;
}

void RunRecordings::Remove() {
    for (const auto& file : files_) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    files_.clear();
}

}  // namespace reliability
