// The file system calls on POSIX (FileCalls.h).
#include "host/core/FileCalls.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

std::string FileError::Text() const {
    return std::strerror(code);
}

FileError LastFileError() {
    return {errno};
}

FileKind KindOf(const std::filesystem::path& path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) {
        // A link whose target is gone fails with ENOENT and so counts as None. ENOTDIR means a
        // file stands where the path needs a folder, as in "a.txt/b". Other failures, such as a
        // folder that may not be searched, leave open what is there.
        return errno == ENOENT || errno == ENOTDIR ? FileKind::None : FileKind::Other;
    }
    if (S_ISREG(facts.st_mode)) return FileKind::File;
    if (S_ISDIR(facts.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

FileError RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // errno is read only after a failure, since a call that succeeds need not reset it.
    return std::rename(from.c_str(), to.c_str()) == 0 ? FileError{} : LastFileError();
}

FileError RemoveFile(const std::filesystem::path& path) {
    if (std::remove(path.c_str()) == 0 || errno == ENOENT) return {};
    return LastFileError();
}

FileError CreateFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) == 0)
        return S_ISDIR(facts.st_mode) ? FileError{} : FileError{ENOTDIR};
    // ENOTDIR goes on to the parents: for "a/f/b" where f is a file, the call for "a/f" finds it
    // and returns ENOTDIR.
    if (errno != ENOENT && errno != ENOTDIR) return LastFileError();
    const std::filesystem::path parent = folder.parent_path();
    // The root is its own parent and a bare name like "a" has an empty one; both end the
    // recursion. Folders are made from the top down.
    if (parent != folder && !parent.empty()) {
        if (const FileError above = CreateFolders(parent)) return above;
    }
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    // Kept before IsFolder runs, because its stat can overwrite errno.
    const FileError made = LastFileError();
    // Made meanwhile by someone else, or "a/b/" whose "a/b" was just made.
    return IsFolder(folder) ? FileError{} : made;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace host
