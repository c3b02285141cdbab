#pragma once

// Small helpers of the Windows suites: UTF-8 names for files, a wait for a file that another
// process writes, fixed write times.

#include "FileSystem.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <windows.h>

namespace zelk::test {

inline std::string Utf8(const std::filesystem::path& path) {
    return zelk::platform::Utf8FromPath(path);
}

inline std::filesystem::path Path(const std::string& utf8) {
    return zelk::platform::PathFromUtf8(utf8);
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The file's content once it is there, or empty after the time is up.
inline std::string WaitForContent(const std::filesystem::path& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::string content = ReadFile(path); !content.empty())
            return content;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// Seconds since 1970 as a FILETIME, which counts 100 ns from 1601.
inline FILETIME FileTimeOf(std::int64_t unixSeconds) {
    const auto ticks = static_cast<std::uint64_t>(unixSeconds + 11'644'473'600LL) * 10'000'000ULL;
    return {.dwLowDateTime = static_cast<DWORD>(ticks),
            .dwHighDateTime = static_cast<DWORD>(ticks >> 32)};
}

inline bool SetWriteTime(const std::filesystem::path& path, std::int64_t unixSeconds) {
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const FILETIME time = FileTimeOf(unixSeconds);
    const bool set = ::SetFileTime(file, nullptr, nullptr, &time) != 0;
    ::CloseHandle(file);
    return set;
}

} // namespace zelk::test
