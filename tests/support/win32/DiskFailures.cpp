#include "DiskFailures.h"

#include "TempDir.h"
#include "WideText.h"

#include <windows.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

namespace zelk::test {

namespace {

// An open handle on an existing file, shared only as far as share allows.
HANDLE Hold(const std::string& path, DWORD share) {
    const HANDLE handle = ::CreateFileW(zelk::platform::Widen(path).c_str(), GENERIC_READ, share,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                "cannot hold " + path);
    return handle;
}

// The size and write time of the file at path, or nothing.
std::optional<std::pair<ULONGLONG, ULONGLONG>> LookAt(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(zelk::platform::Widen(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return (ULONGLONG{high} << 32) | low; };
    return std::pair{join(data.nFileSizeHigh, data.nFileSizeLow),
                     join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

} // namespace

struct UnreadableFile::State {
    std::string path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::optional<std::pair<ULONGLONG, ULONGLONG>> made;
};

UnreadableFile::UnreadableFile(const std::string& path) : state_(std::make_unique<State>()) {
    state_->path = path;
    writeBytes(path, "[Scheduler]\r\nEnabled=0\r\n");
    state_->handle = Hold(path, 0);
    state_->made = LookAt(path);
}

UnreadableFile::~UnreadableFile() {
    ::CloseHandle(state_->handle);
}

// The C library turns the sharing violation into "permission denied".
std::string UnreadableFile::Reason() {
    return std::generic_category().message(EACCES);
}

bool UnreadableFile::Untouched() const {
    return state_->made && LookAt(state_->path) == state_->made;
}

struct FullDisk::State {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

FullDisk::FullDisk(const std::string& file) : state_(std::make_unique<State>()) {
    state_->handle = Hold(file, FILE_SHARE_READ);
}

FullDisk::~FullDisk() {
    ::CloseHandle(state_->handle);
}

// Replacing a file that another handle holds without sharing its deletion is refused.
std::string FullDisk::Reason() {
    return std::system_category().message(ERROR_ACCESS_DENIED);
}

std::string FolderInPlaceOfFileReason() {
    return std::system_category().message(ERROR_DIRECTORY);
}

} // namespace zelk::test
