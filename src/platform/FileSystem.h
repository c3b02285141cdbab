#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zelk::platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// A path from the program's UTF-8 text, and back. A path made from a plain std::string takes
// its bytes in the system's 8-bit code page on Windows, which is not always UTF-8.
inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// True when path names an existing file; links are followed and folders do not count.
bool FileExists(const std::string& path);

// Creates the folder and any missing parents. Returns false and sets error on failure.
bool EnsureFolder(const std::string& path, std::error_code& error);

} // namespace zelk::platform
