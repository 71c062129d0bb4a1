// Reading a whole file's text, up to a size limit (FileText.h).
#include "host/core/FileText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

// `error` may be null when the caller wants no reason. Code 0 is what marks the too large case, so
// other failures must pass a nonzero code.
std::optional<std::string> Failed(FileTextError* error, int code, std::string message) {
    if (error) *error = FileTextError{code, code == 0, std::move(message)};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& path, FileTextError* error,
                                        std::size_t maxBytes) {
    // Cleared so that an old value is not taken for this call's; where errno stays 0, EIO is
    // reported.
    errno = 0;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return Failed(error, errno ? errno : EIO, std::strerror(errno ? errno : EIO));
    std::string text;
    char buffer[8192];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        // `text` never exceeds `maxBytes`, so the subtraction cannot wrap. With a limit of 10000,
        // a first read of 8192 leaves room for 1808.
        if (n > maxBytes - text.size()) {
            std::fclose(in);
            return Failed(error, 0, "larger than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, n);
    }
    const bool failed = std::ferror(in) != 0;
    // Taken before fclose, which may change errno.
    const int code = errno ? errno : EIO;
    std::fclose(in);
    if (failed) return Failed(error, code, std::strerror(code));
    return text;
}

}  // namespace host
