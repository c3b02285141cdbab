#include "DurableFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

constexpr std::size_t kDefaultBufferSize = 64 * 1024;
// The same bound the kernel puts on a chain of symbolic links.
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameTries = 100;
constexpr std::string_view kNameAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 8;

[[noreturn]] void throwErrno(int error, const std::string& what, const std::string& path) {
    throw std::system_error(error, std::generic_category(), what + " '" + path + "'");
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Follows a chain of symbolic links to the file that really holds the bytes. A link whose
// target does not exist yet still names that target: the new file is created there and the
// link keeps pointing at it.
std::string resolveTarget(const std::string& path) {
    if (path.empty())
        throwErrno(ENOENT, "no file name given:", path);
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current;
            throwErrno(errno, "cannot examine", current);
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        std::vector<char> link(PATH_MAX);
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0)
            throwErrno(errno, "cannot read the link", current);
        if (static_cast<std::size_t>(length) >= link.size())
            throwErrno(ENAMETOOLONG, "cannot read the link", current);
        std::string next(link.data(), static_cast<std::size_t>(length));
        if (next.empty())
            throwErrno(ENOENT, "cannot read the link", current);
        current = next.front() == '/' ? next : folderOf(current) + "/" + next;
    }
    throwErrno(ELOOP, "too many links to follow from", path);
}

// The temporary file of a save of name is "." name "." and a random suffix.
std::string temporaryPrefix(const std::string& name) {
    return "." + name + ".";
}

std::string randomSuffix() {
    std::uint8_t bytes[kSuffixLength];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
    std::string suffix;
    for (const std::uint8_t byte : bytes)
        suffix += kNameAlphabet[byte % kNameAlphabet.size()];
    return suffix;
}

bool isTemporaryNameOf(std::string_view entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kSuffixLength || !entry.starts_with(prefix))
        return false;
    entry.remove_prefix(prefix.size());
    return entry.find_first_not_of(kNameAlphabet) == std::string_view::npos;
}

// Takes the lock that marks a temporary file as in use, and makes sure the name still leads
// to it: a save removing leftovers beside it may have taken the file for one just before.
// On a file system without such locks the file is used unlocked, and no save there removes
// leftovers (they cannot be told from files in use).
bool holdsName(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void writeAll(int fd, const char* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(errno, "cannot write", path);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

} // namespace

class DurableFileWriter::Impl {
public:
    Impl(const std::string& path, std::ptrdiff_t bufferSize)
        : target(resolveTarget(path)), folder(folderOf(target)) {
        if (nameOf(target).empty())
            throwErrno(EISDIR, "not a file name", path);
        buffer.reserve(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : kDefaultBufferSize);
        struct stat info {};
        // A new file gets the permissions the user's umask allows; an existing one is
        // rewritten privately and gets its own permissions back when committed.
        const mode_t createMode = ::stat(target.c_str(), &info) == 0 ? 0600 : 0666;
        for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
            temporary = folder + "/" + temporaryPrefix(nameOf(target)) + randomSuffix();
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
            if (fd >= 0 && holdsName(fd, temporary))
                return;
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
                continue;
            }
            if (errno != EEXIST && errno != EINTR)
                throwErrno(errno, "cannot create a temporary file beside", target);
        }
        throwErrno(EEXIST, "cannot find a free temporary name beside", target);
    }

    ~Impl() {
        if (!committed && !temporary.empty())
            ::unlink(temporary.c_str());
        if (fd >= 0)
            ::close(fd);
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void write(std::string_view bytes) {
        checkOpen();
        const std::size_t capacity = buffer.capacity();
        if (buffer.size() + bytes.size() > capacity)
            flush();
        if (bytes.size() >= capacity) {
            writeAll(fd, bytes.data(), bytes.size(), temporary);
            return;
        }
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    }

    void commit() {
        checkOpen();
        flush();
        keepOwnerAndPermissions();
        if (::fsync(fd) != 0)
            throwErrno(errno, "cannot sync", temporary);
        // The file stays open, and so locked, until it has its final name, so that a save
        // running beside this one never takes it for a leftover. Its bytes are on disk by
        // now: closing it can report nothing that is not already known.
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            throwErrno(errno, "cannot replace", target);
        committed = true;
        ::close(fd);
        fd = -1;
        removeLeftovers();
        syncFolder();
    }

private:
    void checkOpen() const {
        if (fd < 0)
            throwErrno(EBADF, "already committed", target);
    }

    void flush() {
        writeAll(fd, buffer.data(), buffer.size(), temporary);
        buffer.clear();
    }

    void keepOwnerAndPermissions() {
        struct stat old {};
        if (::stat(target.c_str(), &old) != 0) {
            if (errno == ENOENT)
                return;
            throwErrno(errno, "cannot examine", target);
        }
        // Changing the owner clears set-id bits, so it comes before the mode. Only root may
        // give a file away; anyone else keeps the file as their own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
            throwErrno(errno, "cannot set the owner of", temporary);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            throwErrno(errno, "cannot set the permissions of", temporary);
    }

    // A save killed between creating its temporary file and the rename leaves that file
    // behind. Every file of this target's temporary-name pattern that no writer holds locked
    // is such a leftover. Removing them is tidying up: a failure loses nothing.
    void removeLeftovers() const {
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
        if (!dir)
            return;
        const std::string prefix = temporaryPrefix(nameOf(target));
        const int dirFd = ::dirfd(dir.get());
        while (const dirent* entry = ::readdir(dir.get())) {
            if (!isTemporaryNameOf(entry->d_name, prefix))
                continue;
            const int candidate =
                ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (candidate < 0)
                continue;
            struct stat info {};
            if (::fstat(candidate, &info) == 0 && S_ISREG(info.st_mode) &&
                ::flock(candidate, LOCK_EX | LOCK_NB) == 0)
                ::unlinkat(dirFd, entry->d_name, 0);
            ::close(candidate);
        }
    }

    // The rename reaches the disk for certain once the folder is synced. When that cannot be
    // done (a folder we may write but not read, a file system that syncs no folders) the new
    // file is in place all the same and the file system writes the rename on its own
    // schedule, so nothing is reported.
    void syncFolder() const {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return;
        ::fsync(dir);
        ::close(dir);
    }

    std::string target;
    std::string folder;
    std::string temporary;
    std::vector<char> buffer;
    int fd = -1;
    bool committed = false;
};

DurableFileWriter::DurableFileWriter(const std::string& path, std::ptrdiff_t bufferSize)
    : impl_(std::make_unique<Impl>(path, bufferSize)) {}

DurableFileWriter::~DurableFileWriter() = default;

void DurableFileWriter::Write(std::string_view bytes) {
    impl_->write(bytes);
}

void DurableFileWriter::Commit() {
    impl_->commit();
}

} // namespace zelk::platform
