#include "ShellFolders.h"

#include "FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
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
        if (result == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (result != 0 || found == nullptr || found->pw_dir == nullptr)
            return {};
        return found->pw_dir;
    }
}

// A folder is only used for the lock when it is really this user's own: a folder (not a link
// to one) that this user owns and nobody else can enter.
bool isPrivateFolder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

std::string UserLockFolder(const std::string& home) {
    if (!isAbsolute(home))
        return {};
    std::string folder = withoutTrailingSeparators(home);
    if (folder.back() == kPathSeparator)
        folder.pop_back();
    // The parts that are missing are made for this user alone; one that is there is only
    // used when it passes the check below.
    for (const char* part : {".local", "state", "zelktask"}) {
        folder += kPathSeparator;
        folder += part;
        ::mkdir(folder.c_str(), S_IRWXU);
    }
    return isPrivateFolder(folder) ? folder : std::string();
}

std::string UserLockFolder() {
    return UserLockFolder(homeFromPasswordDatabase());
}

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
    if (home.back() != kPathSeparator)
        home += kPathSeparator;
    return home + ".config";
}

} // namespace zelk::platform
