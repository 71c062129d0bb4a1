// The real file layer: POSIX calls (FileLayer.h).
#include "host/data/FileLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace fs = std::filesystem;

namespace {

// Turns file calls into POSIX system calls or calls to shared helpers. Create yields a raw
// descriptor, which the caller passes to Write and Sync and must give back through Close. The
// object holds no state of its own, so PosixFiles can hand the same instance to all callers.
class PosixFileLayer final : public FileLayer {
  public:
    FileFacts Look(const fs::path& path) override {
        FileFacts facts;
        struct stat name {};
        // lstat looks at the name itself, so a link to nothing still counts as existing; stat
        // would report it missing.
        if (::lstat(path.c_str(), &name) != 0) {
            // The name is missing, or something on the way to it is not a folder. Other errors
            // must not pass for a missing file.
            if (errno == ENOENT || errno == ENOTDIR) return facts;
            facts.exists = true;  // there, but not to be looked at
            facts.target = FileFacts::Kind::Other;
            return facts;
        }
        facts.exists = true;
        facts.link = S_ISLNK(name.st_mode);
        if (facts.link) facts.linkTarget = LinkTarget(path);
        facts.target = KindOf(path);
        return facts;
    }

    std::optional<std::string> Read(const fs::path& path, FileTextError* error,
                                    std::size_t maxBytes) override {
        return ReadFileText(path, error, maxBytes);
    }

    int Create(const fs::path& path, FileError& error) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        error = fd < 0 ? LastFileError() : FileError{};
        return fd;
    }

    FileError Write(int handle, const std::string& bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            // write may take fewer bytes than asked, so the next round starts after those already
            // taken.
            const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                // A signal came before any byte was written: the same range is tried again.
                if (errno == EINTR) continue;
                return LastFileError();
            }
            done += static_cast<size_t>(n);
        }
        return {};
    }

    FileError Sync(int handle) override {
        return ::fsync(handle) == 0 ? FileError{} : LastFileError();
    }

    FileError Close(int handle) override {
        return ::close(handle) == 0 ? FileError{} : LastFileError();
    }

    FileError Rename(const fs::path& from, const fs::path& to) override {
        return RenameFile(from, to);
    }

    FileError Remove(const fs::path& path) override { return RemoveFile(path); }

    FileError CreateFolders(const fs::path& folder) override { return host::CreateFolders(folder); }

    void SyncFolder(const fs::path& folder) override {
        const int dirFd = ::open(folder.c_str(), O_RDONLY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }

  private:
    static fs::path LinkTarget(const fs::path& path) {
        std::string target(256, '\0');
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
            if (n < 0) return {};
            // readlink cuts a long target silently, so a completely filled buffer may hold only
            // part of it: 256 bytes read into 256 means another try with 512.
            if (static_cast<size_t>(n) < target.size())
                return target.substr(0, static_cast<size_t>(n));
            target.resize(target.size() * 2);
        }
    }
};

}  // namespace

FileLayer& PosixFiles() {
    static PosixFileLayer files;
    return files;
}

}  // namespace host
