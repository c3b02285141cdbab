#include "FileSystem.h"

#include <cerrno>

#include <sys/stat.h>

namespace zelk::platform {

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One level of the folder chain: made when missing, accepted when a folder (or a link to one)
// is already there.
bool makeLevel(const std::string& path, std::error_code& error) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    const int failure = errno;
    if (failure == EEXIST) {
        if (isFolder(path))
            return true;
        error.assign(ENOTDIR, std::generic_category());
        return false;
    }
    error.assign(failure, std::generic_category());
    return false;
}

} // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::optional<FileSignature> ReadFileSignature(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    return FileSignature{
        .volume = static_cast<std::uint64_t>(info.st_dev),
        .file = static_cast<std::uint64_t>(info.st_ino),
        .size = static_cast<std::uint64_t>(info.st_size),
        .writtenNs = info.st_mtim.tv_sec * kNanosecondsPerSecond + info.st_mtim.tv_nsec,
        .changedNs = info.st_ctim.tv_sec * kNanosecondsPerSecond + info.st_ctim.tv_nsec};
}

// New levels are private to the user, as the XDG base directory rules ask of folders that hold
// a user's settings.
bool EnsureFolder(const std::string& path, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error.assign(ENOENT, std::generic_category());
        return false;
    }
    if (isFolder(path))
        return true;
    for (std::size_t end = path.find(kPathSeparator, 1); end != std::string::npos;
         end = path.find(kPathSeparator, end + 1)) {
        if (path[end - 1] == kPathSeparator)
            continue;
        const std::string level = path.substr(0, end);
        if (!isFolder(level) && !makeLevel(level, error))
            return false;
    }
    return makeLevel(path, error);
}

} // namespace zelk::platform
