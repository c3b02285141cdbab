#include "FileAge.h"

#include "WideText.h"

#include <windows.h>

namespace zelk::platform {

namespace {

constexpr ULONGLONG kTicksPerSecond = 10'000'000; // a FILETIME counts 100 ns
constexpr ULONGLONG kSecondsFrom1601To1970 = 11'644'473'600;

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FILETIME FromTicks(ULONGLONG ticks) {
    return {.dwLowDateTime = static_cast<DWORD>(ticks),
            .dwHighDateTime = static_cast<DWORD>(ticks >> 32)};
}

// The last-write time of the file that path names, links and junctions followed; false for a
// missing path or a folder.
bool LastWriteTime(const std::string& path, FILETIME& written) {
    if (path.empty())
        return false;
    const std::wstring wide = Widen(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
        return false;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // The attributes are the link's own; opening it reaches what it names.
        const HANDLE file =
            ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        if (!known)
            return false;
        data.dwFileAttributes = info.dwFileAttributes;
        data.ftLastWriteTime = info.ftLastWriteTime;
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    written = data.ftLastWriteTime;
    return true;
}

// -1 when the local year lies outside 1980 to 2107, which the packed form cannot hold.
std::int32_t PackDosDateTime(const FILETIME& local) {
    WORD date = 0;
    WORD time = 0;
    if (!::FileTimeToDosDateTime(&local, &date, &time))
        return -1;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(date) << 16) | time);
}

} // namespace

std::int32_t FileAgeStamp(const std::string& path) {
    FILETIME written{};
    FILETIME local{};
    if (!LastWriteTime(path, written) || !::FileTimeToLocalFileTime(&written, &local))
        return -1;
    return PackDosDateTime(local);
}

// The zone's offset at `now` is the difference between the local and the universal reading of
// that instant.
std::int32_t FileAgeStampAt(const std::string& path, std::time_t now) {
    FILETIME written{};
    if (!LastWriteTime(path, written) || now < 0)
        return -1;
    const FILETIME nowUtc =
        FromTicks((static_cast<ULONGLONG>(now) + kSecondsFrom1601To1970) * kTicksPerSecond);
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FILETIME nowLocal{};
    if (!::FileTimeToSystemTime(&nowUtc, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) ||
        !::SystemTimeToFileTime(&local, &nowLocal))
        return -1;
    const auto offset = static_cast<LONGLONG>(Ticks(nowLocal) - Ticks(nowUtc));
    const LONGLONG shifted = static_cast<LONGLONG>(Ticks(written)) + offset;
    if (shifted < 0)
        return -1;
    return PackDosDateTime(FromTicks(static_cast<ULONGLONG>(shifted)));
}

} // namespace zelk::platform
