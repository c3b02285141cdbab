#include "SystemNames.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

namespace zelk::platform {

namespace {

bool CopyName(const std::string& name, char* buffer, std::uint32_t* size) {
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

bool Fail(std::uint32_t* size) {
    if (size != nullptr)
        *size = 0;
    return false;
}

// Asks the system with a buffer that grows until the whole name fits. The calls report the
// size they need in `length` when the buffer is too small.
template <typename Call>
bool ReadName(Call call, char* buffer, std::uint32_t* size) {
    std::vector<char> name(64);
    for (;;) {
        DWORD length = static_cast<DWORD>(name.size());
        if (call(name.data(), &length))
            return CopyName(std::string(name.data()), buffer, size);
        const DWORD error = ::GetLastError();
        if ((error != ERROR_INSUFFICIENT_BUFFER && error != ERROR_BUFFER_OVERFLOW &&
             error != ERROR_MORE_DATA) ||
            name.size() >= (std::size_t{1} << 20))
            return Fail(size);
        name.resize(std::max<std::size_t>(name.size() * 2, length + 1));
    }
}

} // namespace

bool GetUserNameA(char* buffer, std::uint32_t* size) {
    return ReadName([](char* name, DWORD* length) { return ::GetUserNameA(name, length) != 0; },
                    buffer, size);
}

bool GetComputerNameA(char* buffer, std::uint32_t* size) {
    return ReadName([](char* name, DWORD* length) { return ::GetComputerNameA(name, length) != 0; },
                    buffer, size);
}

} // namespace zelk::platform
