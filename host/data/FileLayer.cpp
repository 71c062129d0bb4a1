// The real file layer: POSIX calls and std::filesystem (FileLayer.h).
#include "host/data/FileLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace fs = std::filesystem;

namespace {

std::error_code Errno() {
    return {errno, std::generic_category()};
}

class PosixFileLayer final : public FileLayer {
  public:
    FileFacts Look(const fs::path& path) override {
        std::error_code ec;
        FileFacts facts;
        const fs::file_status name = fs::symlink_status(path, ec);
        if (name.type() == fs::file_type::not_found) return facts;
        facts.exists = true;
        facts.link = fs::is_symlink(name);
        if (facts.link) facts.linkTarget = fs::read_symlink(path, ec);
        const fs::file_status target = fs::status(path, ec);
        if (target.type() == fs::file_type::not_found) return facts;
        facts.target = fs::is_directory(target)      ? FileFacts::Kind::Folder
                       : fs::is_regular_file(target) ? FileFacts::Kind::File
                                                     : FileFacts::Kind::Other;
        return facts;
    }

    std::optional<std::string> Read(const fs::path& path, FileTextError* error,
                                    std::size_t maxBytes) override {
        return ReadFileText(path, error, maxBytes);
    }

    int Create(const fs::path& path, std::error_code& error) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        error = fd < 0 ? Errno() : std::error_code{};
        return fd;
    }

    std::error_code Write(int handle, const std::string& bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return Errno();
            }
            done += static_cast<size_t>(n);
        }
        return {};
    }

    std::error_code Sync(int handle) override {
        return ::fsync(handle) == 0 ? std::error_code{} : Errno();
    }

    std::error_code Close(int handle) override {
        return ::close(handle) == 0 ? std::error_code{} : Errno();
    }

    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        std::error_code ec;
        fs::rename(from, to, ec);
        return ec;
    }

    std::error_code Remove(const fs::path& path) override {
        std::error_code ec;
        fs::remove(path, ec);
        return ec;
    }

    std::error_code CreateFolders(const fs::path& folder) override {
        std::error_code ec;
        fs::create_directories(folder, ec);
        return ec;
    }

    void SyncFolder(const fs::path& folder) override {
        const int dirFd = ::open(folder.c_str(), O_RDONLY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
};

}  // namespace

FileLayer& PosixFiles() {
    static PosixFileLayer files;
    return files;
}

}  // namespace host
