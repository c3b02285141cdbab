#pragma once

// The copy-out half of the name calls (see SystemNames.h), shared by every system's sources.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zelk::platform {

// Copies name with its terminating zero into buffer when it fits; otherwise fails and tells
// the size it needs.
inline bool CopyName(const std::string& name, char* buffer, std::uint32_t* size) {
    if (size == nullptr)
        return false;
    const std::size_t needed = name.size() + 1;
    if (buffer == nullptr || *size < needed) {
        *size = static_cast<std::uint32_t>(needed);
        return false;
    }
    std::memcpy(buffer, name.c_str(), needed);
    *size = static_cast<std::uint32_t>(needed);
    return true;
}

// A name that cannot be read at all.
inline bool FailName(std::uint32_t* size) {
    if (size != nullptr)
        *size = 0;
    return false;
}

} // namespace zelk::platform
