#include "SystemNames.h"

#include "NameCopy.h"

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

namespace zelk::platform {

namespace {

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
            return FailName(size);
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
