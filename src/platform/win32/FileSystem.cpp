#include "FileSystem.h"

#include "WideText.h"

#include <windows.h>

namespace zelk::platform {

// Opening the path follows links and junctions to what they name, so the attributes are the
// target's. FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
bool FileExists(const std::string& path) {
    if (path.empty())
        return false;
    const HANDLE file = ::CreateFileW(Widen(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// FILETIME-style counts are in units of 100 ns.
std::optional<FileSignature> ReadFileSignature(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const HANDLE file = ::CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    const bool known =
        ::GetFileInformationByHandle(file, &info) != 0 &&
        ::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) != 0;
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    constexpr std::int64_t kNanosecondsPerUnit = 100;
    return FileSignature{.volume = info.dwVolumeSerialNumber,
                         .file = join(info.nFileIndexHigh, info.nFileIndexLow),
                         .size = join(info.nFileSizeHigh, info.nFileSizeLow),
                         .writtenNs = basic.LastWriteTime.QuadPart * kNanosecondsPerUnit,
                         .changedNs = basic.ChangeTime.QuadPart * kNanosecondsPerUnit};
}

// New levels get the access their parent folder passes on, as every folder in a user's profile.
bool EnsureFolder(const std::string& path, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    const std::filesystem::path folder = PathFromUtf8(path);
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    if (!std::filesystem::is_directory(folder, error)) {
        if (!error)
            error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

} // namespace zelk::platform
