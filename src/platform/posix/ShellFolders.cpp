#include "ShellFolders.h"

#include "FileSystem.h"
#include "LockPlace.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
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
LockPlace checkedPlace(const std::string& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return {folder, ReasonOfError(errno), 0, ErrorText(errno)};
    LockPlace place{folder};
    if (S_ISLNK(status.st_mode))
        place.reason = LockPlace::Reason::SymbolicLink;
    else if (!S_ISDIR(status.st_mode))
        place.reason = LockPlace::Reason::NotAFolder;
    else if (status.st_uid != ::getuid())
        place.reason = LockPlace::Reason::OwnedByOther;
    else if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        place.reason = LockPlace::Reason::OpenToOthers;
        place.mode = status.st_mode & 07777;
    }
    return place;
}

// The folder under base; the parts that are missing are made for this user alone, and one that
// is there is only used when it passes the check.
LockPlace placeUnder(std::string folder, std::initializer_list<const char*> parts) {
    int failure = 0;
    for (const char* part : parts) {
        folder += kPathSeparator;
        folder += part;
        // The first failure tells why; the parts below it fail for want of it.
        if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST && failure == 0)
            failure = errno;
    }
    LockPlace place = checkedPlace(folder);
    if (place.reason == LockPlace::Reason::Missing && failure != 0) {
        place.reason = ReasonOfError(failure);
        place.detail = ErrorText(failure);
    }
    return place;
}

LockPlace homePlace(const std::string& home) {
    if (!isAbsolute(home))
        return {"~/.local/state/zelktask", LockPlace::Reason::Missing};
    std::string folder = withoutTrailingSeparators(home);
    if (folder.back() == kPathSeparator)
        folder.pop_back();
    return placeUnder(folder, {".local", "state", "zelktask"});
}

// The session's run-time folder that the system makes for the user at login: on a local file
// system that is emptied at every boot. Only the user's own counts, whatever $XDG_RUNTIME_DIR
// says.
LockPlace machinePlace() {
    const std::string session = "/run/user/" + std::to_string(::getuid());
    const LockPlace base = checkedPlace(session);
    return base.Usable() ? placeUnder(session, {"zelktask"}) : base;
}

} // namespace

std::string UserLockFolder(const std::string& home) {
    const LockPlace place = homePlace(home);
    return place.Usable() ? place.folder : std::string();
}

std::string UserLockFolder() {
    return UserLockFolder(homeFromPasswordDatabase());
}

std::vector<LockPlace> UserLockPlaces() {
    return {homePlace(homeFromPasswordDatabase()), machinePlace()};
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
