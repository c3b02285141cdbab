#pragma once

// Whether this system lets a test make symbolic links. Linux always does; Windows only with a
// privilege or in developer mode, and Wine not at all, so cases about links run where they can.

#include "TempDir.h"

#include <filesystem>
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

} // namespace zelk::test
