#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

// What tells one state of a file from another without reading it: which file the path leads
// to (links followed), its size, and when its content and its metadata last changed.
struct FileSignature {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t writtenNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileSignature&) const = default;
};

// Empty when the path names nothing that can be looked at.
std::optional<FileSignature> ReadFileSignature(const std::string& path);

// Creates the folder and any missing parents. Returns false and sets error on failure.
bool EnsureFolder(const std::string& path, std::error_code& error);

// Creates the folder that holds the file at path, and any missing parents, as a first save into
// a per-user folder needs; either separator counts on Windows. Throws std::system_error naming
// the folder when it cannot be made.
inline void EnsureFolderOf(const std::string& path) {
    const std::string folder = Utf8FromPath(PathFromUtf8(path).parent_path());
    std::error_code error;
    if (!folder.empty() && !EnsureFolder(folder, error))
        throw std::system_error(error, folder);
}

} // namespace zelk::platform
