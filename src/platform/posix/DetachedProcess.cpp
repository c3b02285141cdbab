#include "DetachedProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelk::platform {

namespace {

// Closing every possible descriptor one by one is the fallback for kernels without
// close_range; an unlimited table is cut off here.
constexpr int kHighestDescriptorFallback = 65536;
// Room for the few system calls the children make before the program replaces them.
constexpr std::size_t kChildStackSize = 64 * 1024;

// What the two children need, in memory they share with the caller: a child that fails
// leaves its error number here for the caller to read once both are done.
struct StartRequest {
    const char* program;
    char* const* argv;
    void* grandchildStack;
    int error;
};

// Everything below runs in children that share the caller's memory until they exec or end:
// plain system calls only, no allocation, no locks.

int highestDescriptor() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kHighestDescriptorFallback;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, kHighestDescriptorFallback));
}

void closeDescriptorsAbove2() {
    if (::close_range(3, ~0u, 0) == 0)
        return;
    const int highest = highestDescriptor();
    for (int fd = 3; fd <= highest; ++fd)
        ::close(fd);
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

int runGrandchild(void* data) {
    auto* request = static_cast<StartRequest*>(data);
    ::setsid();
    resetSignals();
    closeDescriptorsAbove2();
    ::execve(request->program, request->argv, environ);
    request->error = errno;
    return 127;
}

// The first child only starts the real one and ends, so the program is adopted by init and
// never becomes a zombie of ours. Sharing the memory, it is suspended until the program has
// replaced the grandchild, so the error slot is settled when it ends.
int runIntermediate(void* data) {
    auto* request = static_cast<StartRequest*>(data);
    if (::clone(runGrandchild, request->grandchildStack, CLONE_VM | CLONE_VFORK | SIGCHLD,
                request) < 0)
        request->error = errno;
    return 0;
}

// A stack for a child, with an inaccessible page below it so an overflow faults instead of
// writing over the caller's memory.
class ChildStack {
public:
    ChildStack() {
        const auto guard = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        size_ = guard + kChildStackSize;
        void* base = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (base == MAP_FAILED)
            return;
        base_ = static_cast<std::byte*>(base);
        ::mprotect(base_, guard, PROT_NONE);
    }
    ~ChildStack() {
        if (base_ != nullptr)
            ::munmap(base_, size_);
    }
    ChildStack(const ChildStack&) = delete;
    ChildStack& operator=(const ChildStack&) = delete;

    bool valid() const { return base_ != nullptr; }
    // Stacks grow downwards here, so a child starts at the top.
    void* top() const { return base_ + size_; }

private:
    std::byte* base_ = nullptr;
    std::size_t size_ = 0;
};

// Keeps every signal away from this thread while children share its memory: a handler run in
// a child would work on the caller's data.
class AllSignalsBlocked {
public:
    AllSignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, &previous_);
    }
    ~AllSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    AllSignalsBlocked(const AllSignalsBlocked&) = delete;
    AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

private:
    sigset_t previous_{};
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

    const ChildStack intermediateStack;
    const ChildStack grandchildStack;
    if (!intermediateStack.valid() || !grandchildStack.valid())
        return false;
    StartRequest request{.program = program.c_str(),
                         .argv = argv.data(),
                         .grandchildStack = grandchildStack.top(),
                         .error = 0};

    // The children share this process's memory instead of copying it, which makes a start
    // cost a few milliseconds however large the program has grown; the caller is suspended
    // until the program has replaced them.
    pid_t child = -1;
    {
        const AllSignalsBlocked quiet;
        child = ::clone(runIntermediate, intermediateStack.top(), CLONE_VM | CLONE_VFORK | SIGCHLD,
                        &request);
    }
    if (child < 0)
        return false;
    pid_t reaped;
    while ((reaped = ::waitpid(child, nullptr, 0)) < 0 && errno == EINTR) {
    }
    // With SIGCHLD ignored the system reaps the child itself (ECHILD); the error slot still
    // tells.
    if (reaped < 0 && errno != ECHILD)
        return false;
    return request.error == 0;
}

} // namespace zelk::platform
