/*
 * Brings about real read and write errors for tests and words the message each should give.
 * UnreadableFile is a symlink to a file whose reads fail; FullDisk holds a file size limit while
 * it lives.
 */
#include "DiskFailures.h"

#include "FileSizeLimit.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zelk::test {

namespace {
// Opening it works, but reading from offset 0 touches unmapped address 0 and gives EIO, the error
// in Reason().
constexpr char kUnreadableTarget[] = "/proc/self/mem";
// Smaller than any file the program writes.
constexpr rlim_t kFullDiskBytes = 16;
} // namespace

struct UnreadableFile::State {
    std::string path;
};

UnreadableFile::UnreadableFile(const std::string& path) : state_(std::make_unique<State>()) {
    state_->path = path;
    std::filesystem::create_symlink(kUnreadableTarget, path);
}

UnreadableFile::~UnreadableFile() = default;

std::string UnreadableFile::Reason() {
    return std::generic_category().message(EIO);
}

// A regular file put in the link's place makes read_symlink return an empty path, so this gives
// false.
bool UnreadableFile::Untouched() const {
    std::error_code error;
    return std::filesystem::read_symlink(state_->path, error) == kUnreadableTarget;
}

struct FullDisk::State {
    FileSizeLimit limit{kFullDiskBytes};
};

FullDisk::FullDisk(const std::string&) : state_(std::make_unique<State>()) {}

FullDisk::~FullDisk() = default;

std::string FullDisk::Reason() {
    return std::generic_category().message(EFBIG);
}

std::string FolderInPlaceOfFileReason() {
    return std::generic_category().message(EISDIR);
}

} // namespace zelk::test
