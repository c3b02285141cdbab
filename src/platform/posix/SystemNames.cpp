/*
 * Fetches the effective user's name from the password database and the machine's host name, each
 * ending in CopyName or, on error, FailName.
 */
#include "SystemNames.h"

#include "NameCopy.h"

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace zelk::platform {

bool GetUserNameA(char* buffer, std::uint32_t* size) {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> scratch(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int error = ::getpwuid_r(::geteuid(), &entry, scratch.data(), scratch.size(), &found);
        // From 1024 bytes, ten doublings reach the 1 MiB limit; ERANGE at that size counts as
        // failure.
        if (error == ERANGE && scratch.size() < (std::size_t{1} << 20)) {
            scratch.resize(scratch.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->pw_name == nullptr)
            return FailName(size);
        // The name lies in scratch, so it must be copied out before returning.
        return CopyName(found->pw_name, buffer, size);
    }
}

bool GetComputerNameA(char* buffer, std::uint32_t* size) {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name) != 0)
        return FailName(size);
    // A host name cut short may come without its terminating zero.
    name[HOST_NAME_MAX] = '\0';
    return CopyName(name, buffer, size);
}

} // namespace zelk::platform
