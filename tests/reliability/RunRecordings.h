// RunRecordings: a monkey run's sessions, each written as a recording the runner replays.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "apps/script/SessionRecorder.h"

namespace reliability {

// One file per session, `folder`/`name`-1.txt, -2.txt and so on in the order the sessions
// started. Each line reaches its file as it is written, so a death keeps every frame before it.
class RunRecordings {
  public:
    RunRecordings(std::filesystem::path folder, std::string name);

    // The next session's sink, on a file of its own; empty (the session is not recorded) when
    // the file cannot be made, which is said on standard error.
    SessionRecorder::Sink NextSession();
    const std::vector<std::filesystem::path>& Files() const { return files_; }

    // The run failed: the files go into `folder` (empty: the working directory). Answers where
    // each one is now (where it was when it could not be moved, which is said).
    std::vector<std::filesystem::path> MoveTo(const std::filesystem::path& folder);
    // The run passed: the files go.
    void Remove();

  private:
    std::filesystem::path folder_;
    std::string name_;
    std::vector<std::filesystem::path> files_;
};

}  // namespace reliability
