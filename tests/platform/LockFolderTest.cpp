// The place of the one-copy lock: a folder of the user's own under the home the password
// database names, made when missing and refused when anybody else could use it; and, on the
// real system's places, a place that does not move when a session folder comes or goes and
// that nobody else can occupy beforehand.

#include "InstanceLock.h"
#include "LockPlace.h"
#include "ShellFolders.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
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

std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths)
        text += (text.empty() ? "" : ", ") + path;
    return text;
}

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
                          joined(next.LockPaths()) + "; ";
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
               ", second start: " + outcomeName(secondOutcome) + " (lock files " +
               joined(first.LockPaths()) + ")";
    });
}

// The home that the password database names, as the process sees it.
std::string homeFolder() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry == nullptr || entry->pw_dir == nullptr ? std::string() : entry->pw_dir;
}

std::string sessionFolder() {
    return "/run/user/" + std::to_string(::getuid());
}

std::string makeSessionFolder() {
    ::mkdir("/run/user", 0755);
    return ::mkdir(sessionFolder().c_str(), 0700) == 0 ? std::string()
                                                       : "cannot make " + sessionFolder();
}

std::string remountHome(const char* options, unsigned long flags = 0) {
    const std::string home = homeFolder();
    return ::mount("tmpfs", home.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags, options) == 0
               ? std::string()
               : "cannot mount a folder on " + home + ": " + std::strerror(errno);
}

// Fills the home's file system up to the last byte.
std::string fillHome() {
    const int fd = ::open((homeFolder() + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    // A home that is not the small one made for this stops at 16 MB.
    for (int blocks = 0; fd != -1 && blocks < 4096; ++blocks)
        if (::write(fd, block.data(), block.size()) <= 0)
            break;
    const bool full = errno == ENOSPC;
    if (fd != -1)
        ::close(fd);
    return full ? std::string() : "the home did not fill up";
}

struct PlaceCase {
    const char* what;
    // Spoils the home; a message when it cannot.
    std::function<std::string()> spoil;
    bool session; // the system made /run/user/<uid>
    InstanceLock::Outcome outcome;
    // Why the home cannot hold the lock; none where either way is right.
    std::optional<LockPlace::Reason> homeReason;
    unsigned mode = 0;
};

std::string stateFolderAs(mode_t mode) {
    const std::string state = homeFolder() + "/.local/state";
    std::filesystem::create_directories(state);
    const std::string folder = state + "/zelktask";
    return ::mkdir(folder.c_str(), mode) == 0 && ::chmod(folder.c_str(), mode) == 0
               ? std::string()
               : "cannot make " + folder;
}

// A home that cannot hold the lock keeps no start from running: the lock goes to the machine's
// private folder, and where there is none either the start runs without a lock, told why.
TEST(LockPlace, AHomeThatCannotHoldTheLockKeepsNoStartFromRunning) {
    using Reason = LockPlace::Reason;
    using Outcome = InstanceLock::Outcome;
    const PlaceCase cases[] = {
        {"read-only home", [] { return remountHome("mode=0755", MS_RDONLY); }, true, Outcome::Taken,
         Reason::ReadOnly},
        {"read-only home, no session folder", [] { return remountHome("mode=0755", MS_RDONLY); },
         false, Outcome::NoLock, Reason::ReadOnly},
        // The lock needs no room: only its note is left out.
        {"full home",
         [] {
             const std::string mounted = remountHome("size=64k,mode=0755");
             return mounted.empty() ? fillHome() : mounted;
         },
         true, Outcome::Taken, std::nullopt},
        {"lock folder open to others", [] { return stateFolderAs(0755); }, true, Outcome::Taken,
         Reason::OpenToOthers, 0755},
        {"lock folder a link",
         [] {
             const std::string state = homeFolder() + "/.local/state";
             std::filesystem::create_directories(state + "/elsewhere");
             ::chmod((state + "/elsewhere").c_str(), 0700);
             return ::symlink("elsewhere", (state + "/zelktask").c_str()) == 0
                        ? std::string()
                        : std::string("cannot make the link");
         },
         true, Outcome::Taken, Reason::SymbolicLink},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_IN_PRIVATE_PLACES([&c]() -> std::string {
            const std::string home = homeFolder() + "/.local/state/zelktask";
            if (std::string failed = c.spoil() + (c.session ? makeSessionFolder() : "");
                !failed.empty())
                return failed;
            InstanceLock lock("/tmp/Zelk.cfg");
            const InstanceLock::Outcome outcome = lock.TryTake();
            std::string report;
            if (outcome != c.outcome)
                report += "outcome: " + outcomeName(outcome) + "; ";
            const auto& unusable = lock.Unusable();
            const auto atHome = std::find_if(unusable.begin(), unusable.end(),
                                             [&](const LockPlace& p) { return p.folder == home; });
            if (c.homeReason && *c.homeReason != LockPlace::Reason::None &&
                (atHome == unusable.end() || atHome->reason != *c.homeReason ||
                 atHome->mode != c.mode))
                report += "the home's folder is not told with its reason; ";
            const std::string machine = sessionFolder() + (c.session ? "/zelktask" : "");
            const bool lockInMachine = std::any_of(
                lock.LockPaths().begin(), lock.LockPaths().end(),
                [&](const std::string& path) { return path.rfind(machine + "/", 0) == 0; });
            if (c.session && !lockInMachine)
                report += "no lock in " + machine + "; ";
            if (!c.session && (unusable.size() != 2 || unusable[1].folder != machine ||
                               unusable[1].reason != LockPlace::Reason::Missing))
                report += "the machine's folder is not told as missing; ";
            return report;
        });
    }
}

// A copy runs; then its lock folder is opened to others: a start still meets the copy, in the
// machine's folder.
TEST(LockPlace, AFolderThatTurnsUnusableStillMeetsTheRunningCopy) {
    EXPECT_IN_PRIVATE_PLACES([]() -> std::string {
        if (std::string failed = makeSessionFolder(); !failed.empty())
            return failed;
        InstanceLock running("/tmp/Zelk.cfg");
        if (running.TryTake() != InstanceLock::Outcome::Taken || running.LockPaths().size() != 2)
            return "the running copy did not take the lock in both places";
        if (::chmod((homeFolder() + "/.local/state/zelktask").c_str(), 0755) != 0)
            return "cannot open the folder";
        InstanceLock next("/tmp/Zelk.cfg");
        const InstanceLock::Outcome outcome = next.TryTake();
        return outcome == InstanceLock::Outcome::HeldByOther
                   ? std::string()
                   : "a later start: " + outcomeName(outcome);
    });
}

// A home that turned read-only after a copy ran there: the lock file that copy left still
// takes the lock, so the home keeps its place.
TEST(LockPlace, AReadOnlyHomeWithALockFileStillHoldsTheLock) {
    EXPECT_IN_PRIVATE_PLACES([]() -> std::string {
        std::vector<std::string> earlier;
        {
            InstanceLock ran("/tmp/Zelk.cfg");
            if (ran.TryTake() != InstanceLock::Outcome::Taken)
                return "the earlier copy took no lock";
            earlier = ran.LockPaths();
        }
        if (::mount(nullptr, homeFolder().c_str(), nullptr,
                    MS_REMOUNT | MS_BIND | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
            return std::string("SKIP: cannot make the home read-only: ") + std::strerror(errno);
        InstanceLock lock("/tmp/Zelk.cfg");
        const InstanceLock::Outcome outcome = lock.TryTake();
        if (outcome != InstanceLock::Outcome::Taken || lock.LockPaths() != earlier)
            return "a start: " + outcomeName(outcome) + " in " + joined(lock.LockPaths());
        InstanceLock next("/tmp/Zelk.cfg");
        return next.TryTake() == InstanceLock::Outcome::HeldByOther
                   ? std::string()
                   : std::string("a second start did not meet the first");
    });
}

} // namespace
