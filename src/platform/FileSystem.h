#pragma once

#include <string>
#include <system_error>

namespace zelk::platform {

inline constexpr char kPathSeparator = '/';

// True when path names an existing file; links are followed and folders do not count.
bool FileExists(const std::string& path);

// Creates the folder and any missing parents. Returns false and sets error on failure.
bool EnsureFolder(const std::string& path, std::error_code& error);

} // namespace zelk::platform
