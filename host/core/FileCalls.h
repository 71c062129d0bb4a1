// FileCalls: the file system calls the game makes (look, list, rename, remove, make folders),
// straight on POSIX, with their errors as errno.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

// A failed call's errno; 0 when it succeeded. The standard library's error_code would do, but
// its messages and its file system's errors are formatted by printf, which the web module
// leaves out.
struct FileError {
    int code = 0;
    explicit operator bool() const { return code != 0; }
    // The C library's text for the code, e.g. "No such file or directory".
    std::string Text() const;
};

// The errno the last call left.
FileError LastFileError();

enum class FileKind { None, File, Folder, Other };

// What a name holds, following links: None when nothing, Other when it cannot be looked at.
FileKind KindOf(const std::filesystem::path& path);
inline bool IsFile(const std::filesystem::path& path) {
    return KindOf(path) == FileKind::File;
}
inline bool IsFolder(const std::filesystem::path& path) {
    return KindOf(path) == FileKind::Folder;
}

FileError RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A file or an empty folder; a name that holds nothing is no error.
FileError RemoveFile(const std::filesystem::path& path);
// The folder and every missing folder above it; one there already is no error, anything else
// at its name or above it is ENOTDIR.
FileError CreateFolders(const std::filesystem::path& folder);
// The names in a folder but "." and "..", in the order the system gives; none when it cannot
// be read.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace host
