#include "DetachedProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelk::platform {

namespace {

constexpr int kStatusWriteFailed = 126;
// Closing every possible descriptor one by one is the fallback for kernels without
// close_range; an unlimited table is cut off here.
constexpr int kHighestDescriptorFallback = 65536;

// Everything below runs between fork and exec: only async-signal-safe calls, no allocation.

void closeDescriptorsAbove2Except(int keep, int highest) {
    const auto at = static_cast<unsigned>(keep);
    const bool closed = keep < 3 ? ::close_range(3, ~0u, 0) == 0
                                 : (keep == 3 || ::close_range(3, at - 1, 0) == 0) &&
                                       ::close_range(at + 1, ~0u, 0) == 0;
    if (closed)
        return;
    for (int fd = 3; fd <= highest; ++fd) {
        if (fd != keep)
            ::close(fd);
    }
}

void resetSignals() {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void reportAndExit(int statusFd, int error) {
    while (::write(statusFd, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(kStatusWriteFailed);
}

[[noreturn]] void runGrandchild(const char* program, char* const* argv, int statusFd, int highest) {
    ::setsid();
    resetSignals();
    closeDescriptorsAbove2Except(statusFd, highest);
    ::execve(program, argv, environ);
    reportAndExit(statusFd, errno);
}

// The first child only starts the real one and ends, so the program is adopted by init and
// never becomes a zombie of ours.
[[noreturn]] void runIntermediate(const char* program, char* const* argv, int statusFd,
                                  int highest) {
    const pid_t grandchild = ::fork();
    if (grandchild < 0)
        reportAndExit(statusFd, errno);
    if (grandchild == 0)
        runGrandchild(program, argv, statusFd, highest);
    ::_exit(0);
}

int highestDescriptor() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kHighestDescriptorFallback;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, kHighestDescriptorFallback));
}

class Pipe {
public:
    Pipe() {
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool valid() const { return fds_[0] >= 0; }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeRead() { closeOne(fds_[0]); }
    void closeWrite() { closeOne(fds_[1]); }

private:
    static void closeOne(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fds_[2];
};

} // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty() || arguments.empty())
        return false;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int highest = highestDescriptor();

    // The exec closes the write end, so the parent reads nothing when the program started and
    // the error number when it did not.
    Pipe status;
    if (!status.valid())
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(status.readEnd());
        runIntermediate(program.c_str(), argv.data(), status.writeEnd(), highest);
    }
    status.closeWrite();

    int childStatus = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(child, &childStatus, 0)) < 0 && errno == EINTR) {
    }
    // With SIGCHLD ignored the system reaps the child itself and only the pipe can tell.
    const bool childFailed =
        reaped == child && !(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    if (reaped < 0 && errno != ECHILD)
        return false;
    int error = 0;
    ssize_t got;
    while ((got = ::read(status.readEnd(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return got == 0 && !childFailed;
}

} // namespace zelk::platform
