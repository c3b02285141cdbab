/*
 * Works out the settings folder from the environment, and asks the password database for the home
 * only when HOME is not an absolute path. A relative value counts as unset, so the result never
 * depends on the current folder.
 */
#include "ShellFolders.h"

#include "FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == kPathSeparator;
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.pop_back();
    return path;
}

std::string homeFromPasswordDatabase() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int result = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit, so the buffer doubles and the call is repeated: from
        // 4096 to 8192 and on to 1048576 bytes, where it gives up with an empty result.
        if (result == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (result != 0 || found == nullptr || found->pw_dir == nullptr)
            return {};
        return found->pw_dir;
    }
}

} // namespace

std::string UserConfigFolder() {
    const std::string configHome = environment("XDG_CONFIG_HOME");
    if (isAbsolute(configHome))
        return withoutTrailingSeparators(configHome);
    std::string home = environment("HOME");
    if (!isAbsolute(home))
        home = homeFromPasswordDatabase();
    if (!isAbsolute(home))
        return {};
    home = withoutTrailingSeparators(home);
    // A home of "/" keeps its one separator, so it gives "/.config" and not "//.config".
    if (home.back() != kPathSeparator)
        home += kPathSeparator;
    return home + ".config";
}

} // namespace zelk::platform
