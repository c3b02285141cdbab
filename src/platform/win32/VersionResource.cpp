#include "VersionResource.h"

#include <cstring>
#include <string_view>

#include <windows.h>

namespace zelk::platform {

namespace {

// Strings lie under this path; everything else a block names is binary.
constexpr std::string_view kStringTables = "\\StringFileInfo\\";

} // namespace

std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle) {
    DWORD ignored = 0;
    const DWORD size = fileName == nullptr ? 0 : ::GetFileVersionInfoSizeA(fileName, &ignored);
    if (handle != nullptr)
        *handle = 0;
    return size;
}

bool GetFileVersionInfoA(const char* fileName, std::uint32_t handle, std::uint32_t size,
                         void* data) {
    return fileName != nullptr && data != nullptr &&
           ::GetFileVersionInfoA(fileName, handle, size, data) != 0;
}

// The system answers a string's length in characters; the program counts the bytes of its
// UTF-8 text, zero included.
bool VerQueryValueA(void* block, const char* subBlock, void** buffer, std::uint32_t* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr)
        return false;
    UINT answered = 0;
    if (!::VerQueryValueA(block, subBlock, buffer, &answered) || *buffer == nullptr)
        return false;
    if (std::string_view(subBlock).starts_with(kStringTables))
        answered = static_cast<UINT>(std::strlen(static_cast<const char*>(*buffer)) + 1);
    else if (answered == 0)
        return false;
    *length = answered;
    return true;
}

} // namespace zelk::platform
