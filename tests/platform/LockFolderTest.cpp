// The place of the one-copy lock: a folder of the user's own under the home the password
// database names, made when missing and refused when anybody else could use it; and, on the
// real system's places, a place that does not move when a session folder comes or goes and
// that nobody else can occupy beforehand.

#include "InstanceLock.h"
#include "ShellFolders.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk::platform;
using zelk::test::TempDir;

namespace {

// Somebody else on the machine.
constexpr uid_t kOtherUser = 12345;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

TEST(UserLockFolder, AFolderOfTheUsersOwnUnderTheHomeMadeWhenMissing) {
    TempDir home;
    const std::string folder = home.file(".local/state/zelktask");
    EXPECT_EQ(UserLockFolder(home.path().string()), folder);
    for (const char* part : {".local", ".local/state", ".local/state/zelktask"})
        EXPECT_EQ(modeOf(home.file(part)), S_IFDIR | 0700) << part;
    // The same folder at every start, however the home is spelled.
    EXPECT_EQ(UserLockFolder(home.path().string()), folder);
    EXPECT_EQ(UserLockFolder(home.path().string() + "/"), folder);
    // No home, or one that is no absolute path: no place.
    EXPECT_EQ(UserLockFolder(""), "");
    EXPECT_EQ(UserLockFolder("relative/home"), "");
}

struct Spoiler {
    const char* what;
    std::function<bool(const std::string& folder, const TempDir& home)> make;
};

TEST(UserLockFolder, AFolderSomebodyElseCouldUseIsRefused) {
    const Spoiler spoilers[] = {
        {"open to others", [](const std::string& folder,
                              const TempDir&) { return ::mkdir(folder.c_str(), 0755) == 0; }},
        {"writable by the group",
         [](const std::string& folder, const TempDir&) {
             return ::mkdir(folder.c_str(), 0700) == 0 && ::chmod(folder.c_str(), 0770) == 0;
         }},
        {"a link to a private folder",
         [](const std::string& folder, const TempDir& home) {
             return ::mkdir(home.file("elsewhere").c_str(), 0700) == 0 &&
                    ::symlink(home.file("elsewhere").c_str(), folder.c_str()) == 0;
         }},
        {"a file",
         [](const std::string& folder, const TempDir&) { return std::ofstream(folder).good(); }},
        // Root may enter any folder; only the owner tells it is not root's own.
        {"owned by another user",
         [](const std::string& folder, const TempDir&) {
             return ::mkdir(folder.c_str(), 0700) == 0 &&
                    (::chown(folder.c_str(), kOtherUser, kOtherUser) == 0 || errno == EPERM);
         }},
    };
    for (const Spoiler& spoiler : spoilers) {
        SCOPED_TRACE(spoiler.what);
        TempDir home;
        std::filesystem::create_directories(home.path() / ".local" / "state");
        const std::string folder = home.file(".local/state/zelktask");
        ASSERT_TRUE(spoiler.make(folder, home));
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == ::getuid() && (info.st_mode & 077) == 0) {
            std::cout << "[  SKIPPED ] " << spoiler.what
                      << ": only root can give a folder to another user\n";
            continue;
        }
        EXPECT_EQ(UserLockFolder(home.path().string()), "");
    }
}

std::string readAll(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

bool writeTo(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const bool written =
        fd != -1 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd != -1)
        ::close(fd);
    return written;
}

// The same ids inside as outside, for every id this process may use.
std::string identityMap(const std::string& map) {
    std::istringstream lines(map);
    std::string result;
    long long inside = 0, outside = 0, count = 0;
    while (lines >> inside >> outside >> count)
        result += std::to_string(inside) + " " + std::to_string(inside) + " " +
                  std::to_string(count) + "\n";
    return result;
}

// Gives the child's user namespace its ids: all of ours where we may (root, which can then
// give a folder to another user), else only our own.
void mapIds(pid_t child) {
    const std::string folder = "/proc/" + std::to_string(child) + "/";
    if (!writeTo(folder + "uid_map", identityMap(readAll("/proc/self/uid_map"))))
        writeTo(folder + "uid_map",
                std::to_string(::getuid()) + " " + std::to_string(::getuid()) + " 1\n");
    if (!writeTo(folder + "gid_map", identityMap(readAll("/proc/self/gid_map")))) {
        writeTo(folder + "setgroups", "deny");
        writeTo(folder + "gid_map",
                std::to_string(::getgid()) + " " + std::to_string(::getgid()) + " 1\n");
    }
}

// Runs body in a child process that sees empty folders of its own at /tmp, /run and the
// user's home (in a mount namespace of its own, in a user namespace of its own so that no
// mount reaches the machine's) and gives what body reports: empty when all went well,
// "SKIP: why" when the system cannot make such a process.
std::string inPrivatePlaces(const std::function<std::string()>& body) {
    int report[2];
    int ready[2];
    int mapped[2];
    if (::pipe(report) != 0 || ::pipe(ready) != 0 || ::pipe(mapped) != 0)
        return "no pipe";
    const uid_t user = ::getuid();
    const pid_t child = ::fork();
    if (child == -1)
        return "no fork";
    if (child == 0) {
        ::close(report[0]);
        ::close(ready[0]);
        ::close(mapped[1]);
        auto finish = [&](const std::string& message) {
            [[maybe_unused]] const ssize_t written =
                ::write(report[1], message.data(), message.size());
            ::_exit(0);
        };
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            finish(std::string("SKIP: no namespace of its own: ") + std::strerror(errno));
        char signal = 0;
        if (::write(ready[1], &signal, 1) != 1 || ::read(mapped[0], &signal, 1) != 1)
            finish("no word from the parent");
        if (::getuid() != user)
            finish("SKIP: no user map");
        const passwd* entry = ::getpwuid(user);
        if (entry == nullptr || entry->pw_dir == nullptr)
            finish("SKIP: no home in the password database");
        for (const char* place : {"/tmp", "/run", static_cast<const char*>(entry->pw_dir)})
            if (::mount("tmpfs", place, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
                finish(std::string("SKIP: cannot mount a folder on ") + place + ": " +
                       std::strerror(errno));
        ::chmod("/tmp", 01777);
        finish(body());
    }
    ::close(report[1]);
    ::close(ready[1]);
    ::close(mapped[0]);
    // A child that could not make its namespaces has already reported and ended; only one
    // that is ready waits for its ids (a word to an ended child would end this process).
    char signal = 0;
    if (::read(ready[0], &signal, 1) == 1) {
        mapIds(child);
        [[maybe_unused]] const ssize_t told = ::write(mapped[1], &signal, 1);
    }
    ::close(ready[0]);
    ::close(mapped[1]);
    std::string message;
    char buffer[512];
    for (ssize_t count; (count = ::read(report[0], buffer, sizeof(buffer))) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        message.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return message + " (the child process did not end normally)";
    return message;
}

#define EXPECT_IN_PRIVATE_PLACES(body)                                                             \
    do {                                                                                           \
        const std::string report = inPrivatePlaces(body);                                          \
        if (report.rfind("SKIP: ", 0) == 0)                                                        \
            GTEST_SKIP() << report.substr(6);                                                      \
        EXPECT_EQ(report, "");                                                                     \
    } while (false)

std::string outcomeName(InstanceLock::Outcome outcome) {
    switch (outcome) {
    case InstanceLock::Outcome::Taken:
        return "taken";
    case InstanceLock::Outcome::HeldByOther:
        return "held by another copy";
    case InstanceLock::Outcome::NoLock:
        return "no lock";
    }
    return "?";
}

// A login makes /run/user/<uid>, a logout removes it, and neither moves the lock: every
// start meets the copy that runs.
TEST(LockPlace, TheSessionFolderComingOrGoingDoesNotMoveTheLock) {
    EXPECT_IN_PRIVATE_PLACES([]() -> std::string {
        const std::string session = "/run/user/" + std::to_string(::getuid());
        ::mkdir("/run/user", 0755);
        const std::string config = "/tmp/Zelk.cfg";
        InstanceLock running(config);
        if (running.TryTake() != InstanceLock::Outcome::Taken)
            return "the first start took no lock";
        std::string report;
        auto nextStart = [&](const char* when) {
            InstanceLock next(config);
            if (const InstanceLock::Outcome outcome = next.TryTake();
                outcome != InstanceLock::Outcome::HeldByOther)
                report += std::string("a start ") + when + ": " + outcomeName(outcome) + " in " +
                          next.LockPath() + "; ";
        };
        const std::string place = UserLockFolder();
        ::mkdir(session.c_str(), 0700);
        nextStart("after the session folder appeared");
        if (UserLockFolder() != place)
            report += "the place moved to " + UserLockFolder() + "; ";
        ::rmdir(session.c_str());
        nextStart("after the session folder went away");
        ::mkdir(session.c_str(), 0700);
        nextStart("after the session folder came back");
        return report;
    });
}

// Another account makes the folder where a lock might be looked for in /tmp before the user
// logs in: it changes nothing.
TEST(LockPlace, AFolderPlantedInTmpByAnotherAccountChangesNothing) {
    EXPECT_IN_PRIVATE_PLACES([]() -> std::string {
        const std::string planted = "/tmp/zelktask-" + std::to_string(::getuid());
        if (::mkdir(planted.c_str(), 0700) != 0 || ::chown(planted.c_str(), kOtherUser, 0) != 0)
            return "SKIP: cannot give a folder to another user here";
        const std::string config = "/tmp/Zelk.cfg";
        InstanceLock first(config);
        InstanceLock second(config);
        const InstanceLock::Outcome firstOutcome = first.TryTake();
        const InstanceLock::Outcome secondOutcome = second.TryTake();
        if (firstOutcome == InstanceLock::Outcome::Taken &&
            secondOutcome == InstanceLock::Outcome::HeldByOther)
            return {};
        return "first start: " + outcomeName(firstOutcome) +
               ", second start: " + outcomeName(secondOutcome) + " (lock file " + first.LockPath() +
               ")";
    });
}

} // namespace
