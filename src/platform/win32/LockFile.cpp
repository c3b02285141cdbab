/*
 * Keeps a lock between processes as a locked byte in a file that also carries a readable note.
 * Take opens the file, locks the byte and only then replaces the note; the open handle carries the
 * lock until Release. IsHeld probes the same byte through a handle of its own. The file itself is
 * never deleted here, so its presence says nothing about the lock.
 */
#include "LockFile.h"
#include "LockPlace.h"
#include "WideText.h"

#include <utility>

#include <windows.h>

namespace zelk::platform {

namespace {

// The locked byte lies far past anything the note takes up: a locked range cannot be read
// through another handle, and the note is read by later starts.
constexpr DWORD kLockedOffsetHigh = 0x7fffffff;

HANDLE fileHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Full sharing lets other starts open the file while it is locked, so the byte alone decides who
// holds it.
HANDLE openShared(const std::string& path, DWORD access, DWORD disposition) {
    return ::CreateFileW(Widen(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lockByte(HANDLE file, DWORD flags) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockedOffsetHigh;
    return ::LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

// The range must match the one lockByte locked, offset and length alike.
void unlockByte(HANDLE file) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockedOffsetHigh;
    ::UnlockFileEx(file, 0, 1, 0, &at);
}

} // namespace

LockFile::State LockFile::Take(const std::string& path, const std::string& note, int& error) {
    Release();
    const HANDLE file = openShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(::GetLastError());
        return State::Failed;
    }
    if (!lockByte(file, LOCKFILE_EXCLUSIVE_LOCK)) {
        // Read before CloseHandle, which may change the last error.
        error = static_cast<int>(::GetLastError());
        ::CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION ? State::Held : State::Failed;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    DWORD written = 0;
    // The new handle stands at offset 0, so this cuts off the former note. The lock counts as
    // taken even if the note cannot be written.
    if (::SetEndOfFile(file))
        ::WriteFile(file, note.data(), static_cast<DWORD>(note.size()), &written, nullptr);
    return State::Taken;
}

void LockFile::Release() {
    if (handle_ == -1)
        return;
    // Setting -1 first makes a repeated Release do nothing.
    const HANDLE file = fileHandle(std::exchange(handle_, -1));
    unlockByte(file);
    ::CloseHandle(file);
}

bool LockFile::IsHeld(const std::string& path) {
    const HANDLE file = openShared(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Flags of 0 ask for a shared lock, which an exclusive one refuses but another probe does not.
    const bool held = !lockByte(file, 0) && ::GetLastError() == ERROR_LOCK_VIOLATION;
    if (!held)
        unlockByte(file);
    ::CloseHandle(file);
    return held;
}

// The local application data never leaves the machine: every lock there is of this machine.
std::string ThisBoot() {
    return {};
}

LockPlace::Reason ReasonOfError(int error) {
    switch (error) {
    case ERROR_WRITE_PROTECT:
        return LockPlace::Reason::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return LockPlace::Reason::NoSpace;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return LockPlace::Reason::Missing;
    default:
        return LockPlace::Reason::Other;
    }
}

std::string ErrorText(int error) {
    return SystemError(static_cast<unsigned long>(error)).message();
}

} // namespace zelk::platform
