/*
 * Ties a lock to one object: moving hands over the handle and leaves -1, and assignment first
 * releases the target's own lock.
 */
#include "LockFile.h"

#include <utility>

namespace zelk::platform {

LockFile::~LockFile() {
    Release();
}

LockFile::LockFile(LockFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

} // namespace zelk::platform
