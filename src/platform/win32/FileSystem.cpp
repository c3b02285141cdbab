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
