#pragma once

// A lock on a file that the system lets go of when its holder ends, however it ends, so no lock
// is ever stale: the file is never deleted, and what it holds (the holder's process, computer
// and boot) only serves messages. On Linux a flock, on Windows a byte-range lock of a file kept
// open.

#include <cstdint>
#include <string>

namespace zelk::platform {

class LockFile {
public:
    enum class State {
        Taken,  // held by this object until it is released or gone
        Held,   // another process holds it
        Failed, // the file cannot be opened or locked (error tells why)
    };

    LockFile() = default;
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock on the file at path, made for this user alone when missing (a link is not
    // followed), and writes note into it where it can.
    State Take(const std::string& path, const std::string& note, int& error);
    void Release();

    // Whether another holder has the lock on the file at path; a file that cannot be opened is
    // held by nobody.
    static bool IsHeld(const std::string& path);

private:
    std::intptr_t handle_ = -1;
};

// What tells this boot of the machine from any other; empty where the system does not say.
std::string ThisBoot();

} // namespace zelk::platform
