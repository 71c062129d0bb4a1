// FileLayer: the few file calls the preference store makes, so that tests can stand in for the
// disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "host/core/FileCalls.h"
#include "host/core/FileText.h"

namespace host {

// What a name in a folder holds.
struct FileFacts {
    using Kind = FileKind;
    bool exists = false;  // the name holds something, a link to nothing included
    bool link = false;    // it is a symbolic link
    std::filesystem::path linkTarget;
    Kind target = Kind::None;  // what it leads to, following a link
};

// Every file call of the preference store, with POSIX's meaning: a write is durable only once
// its file is synced, and a rename or removal only once its folder is. Errors come back as the
// call's errno.
class FileLayer {
  public:
    virtual ~FileLayer() = default;

    virtual FileFacts Look(const std::filesystem::path& path) = 0;
    virtual std::optional<std::string> Read(const std::filesystem::path& path, FileTextError* error,
                                            std::size_t maxBytes) = 0;
    // Opens `path` for writing, created or emptied; the handle is good until Close.
    virtual int Create(const std::filesystem::path& path, FileError& error) = 0;
    // Writes all of `bytes` at the end of the file.
    virtual FileError Write(int handle, const std::string& bytes) = 0;
    virtual FileError Sync(int handle) = 0;
    virtual FileError Close(int handle) = 0;
    virtual FileError Rename(const std::filesystem::path& from,
                             const std::filesystem::path& to) = 0;
    virtual FileError Remove(const std::filesystem::path& path) = 0;
    virtual FileError CreateFolders(const std::filesystem::path& folder) = 0;
    // Best effort: some file systems cannot open a folder to sync it.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
};

// The real files, through POSIX calls; one for the whole program.
FileLayer& PosixFiles();

}  // namespace host
