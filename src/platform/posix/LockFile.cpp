#include "LockFile.h"
#include "LockPlace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

int descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

LockFile::State LockFile::Take(const std::string& path, const std::string& note, int& error) {
    Release();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A lock file that is already there on a read-only file system still takes a lock, so a
    // home that turns read-only keeps meeting the copy that runs.
    if (fd == -1 && (errno == EROFS || errno == EACCES)) {
        const int refused = errno;
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd == -1)
            errno = refused;
    }
    if (fd == -1) {
        error = errno;
        return State::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? State::Held : State::Failed;
    }
    handle_ = fd;
    // A full disk or a read-only file leaves the note out; the lock holds all the same.
    if (::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, note.data(), note.size(), 0) != static_cast<ssize_t>(note.size()))
        static_cast<void>(::ftruncate(fd, 0));
    return State::Taken;
}

void LockFile::Release() {
    if (handle_ != -1)
        ::close(descriptor(std::exchange(handle_, -1)));
}

bool LockFile::IsHeld(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1)
        return false;
    int result = 0;
    while ((result = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool held = result != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::string ThisBoot() {
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    return boot;
}

LockPlace::Reason ReasonOfError(int error) {
    switch (error) {
    case EROFS:
        return LockPlace::Reason::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return LockPlace::Reason::NoSpace;
    case ELOOP:
        return LockPlace::Reason::SymbolicLink;
    case ENOTDIR:
        return LockPlace::Reason::NotAFolder;
    case ENOENT:
        return LockPlace::Reason::Missing;
    default:
        return LockPlace::Reason::Other;
    }
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

} // namespace zelk::platform
