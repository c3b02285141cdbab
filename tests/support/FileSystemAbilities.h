#pragma once

// What this system's file system lets a test make, so that cases which need it run where they
// can. Linux can do all of it; Windows names files in UTF-16, which can hold neither bytes that
// are not UTF-8 nor a line break, and makes symbolic links only with a privilege or in developer
// mode (Wine not at all).

#include "TempDir.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace zelk::test {

inline bool CanMakeSymbolicLinks() {
    static const bool can = [] {
        const TempDir dir;
        std::error_code error;
        std::filesystem::create_symlink(dir.file("target"), dir.file("link"), error);
        return !error && std::filesystem::is_symlink(dir.file("link"), error);
    }();
    return can;
}

// Whether a file can have name (UTF-8 text or other bytes).
inline bool CanNameAFile(const std::string& name) {
    const TempDir dir;
    try {
        writeBytes(dir.file(name), "");
        return std::filesystem::exists(PathFromUtf8(dir.file(name)));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace zelk::test
