/*
 * Starts this program again with other arguments, collects what it prints and enforces a time
 * limit. runSelf spawns the child with a pipe as its stdout, reads until the output ends or the
 * deadline passes, then reaps the child and returns its output and status. Pipe and SpawnActions
 * release their resources on every way out, exceptions included.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelk::bench {

namespace {

[[noreturn]] void throwErrno(int error, const char* what) {
    throw std::system_error(error, std::generic_category(), what);
}

class Pipe {
public:
    Pipe() {
        // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on its
        // stdout does not inherit the flag and stays open.
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            throwErrno(errno, "pipe2");
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(int end) {
        if (fds_[end] >= 0)
            ::close(fds_[end]);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // since have been reused.
        fds_[end] = -1;
    }

    int fds_[2] = {-1, -1};
};

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throwErrno(errno, "waitpid");
    }
    // Reports death by a signal the way shells do: SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ChildResult runSelf(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    Pipe output;
    SpawnActions actions;
    ::posix_spawn_file_actions_adddup2(actions.get(), output.write(), STDOUT_FILENO);

    std::vector<std::string> argStrings = {"/proc/self/exe"};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // Holds pointers into argStrings, which must stay unchanged until posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& arg : argStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, "/proc/self/exe", actions.get(), nullptr, argv.data(), environ);
    // posix_spawn returns the error number instead of setting errno.
    if (spawned != 0)
        throwErrno(spawned, "posix_spawn");
    // While the parent holds a write end open, read never reports the end of the output.
    output.closeWrite();

    ChildResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char chunk[4096];
    for (;;) {
        // Worked out anew in each round, so output arriving bit by bit does not extend the limit.
        // Less than a whole millisecond left counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd ready{output.read(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno != EINTR)
            throwErrno(errno, "poll");
        // A timeout or an interrupted poll goes back to the deadline test, which decides whether
        // to stop.
        if (polled <= 0)
            continue;
        const ssize_t n = ::read(output.read(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.output.append(chunk, static_cast<std::size_t>(n));
    }
    // Also needed after a kill, or the child would remain as a zombie.
    result.exitStatus = waitFor(pid);
    return result;
}

} // namespace zelk::bench
