// Running the desktop's link opener as a child and polling its exit status (SdlUrlOpener.h).
#include "platform/sdl/SdlUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace platform {

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// A started opener, until its exit status is known.
class ChildUrlOpening final : public host::UrlOpening {
  public:
    ChildUrlOpening(pid_t pid, std::string program) : pid_(pid), program_(std::move(program)) {}
    // One that has ended by now is reaped; one still running (the game is closing) is left to
    // the system.
    ~ChildUrlOpening() override { Poll(); }

    State Poll() override {
        if (state_ != State::Pending) return state_;
        int status = 0;
        pid_t ended = 0;
        do {
            ended = ::waitpid(pid_, &status, WNOHANG);
        } while (ended == -1 && errno == EINTR);
        if (ended == 0) return state_;
        if (ended == -1) {
            Fail(program_ + " could not be waited for (" + SystemError(errno) + ")");
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            state_ = State::Opened;
        } else if (WIFEXITED(status)) {
            Fail(program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
        } else {
            Fail(program_ + " was ended by signal " + std::to_string(WTERMSIG(status)));
        }
        return state_;
    }
    std::string FailureReason() const override { return reason_; }

  private:
    void Fail(std::string reason) {
        state_ = State::Failed;
        reason_ = std::move(reason);
    }

    pid_t pid_;
    std::string program_;
    State state_ = State::Pending;
    std::string reason_;
};

}  // namespace

std::shared_ptr<host::UrlOpening> RunUrlOpener(const std::string& program, const std::string& url) {
    // The opener's own words stay on stderr; its stdout would mix with the game's log.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The game's own files (the log, a save being written) are no business of the opener's, nor
    // of a browser it starts and leaves running.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // Whatever signals the game's threads keep blocked, the opener starts with none.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return host::UrlOpening::Failed(program + " could not be started (" + SystemError(error) +
                                        ")");
    }
    return std::make_shared<ChildUrlOpening>(pid, program);
}

}  // namespace platform
