// One running copy per configuration file: the lock's names, taking it, a holder that is
// running, one that is gone, lock files that hold no running copy, the lock places, a file
// moved and linked while a copy runs, and a copy on another computer.

#include "InstanceLock.h"
#include "ShellFolders.h"

#include "EnvGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk::platform;
using zelk::test::EnvGuard;
using zelk::test::TempDir;
using zelk::test::writeBytes;

namespace {

using Outcome = InstanceLock::Outcome;

bool shareAName(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::any_of(a.begin(), a.end(), [&b](const std::string& name) {
        return std::find(b.begin(), b.end(), name) != b.end();
    });
}

TEST(InstanceNames, EverySpellingOfOnePathMeetsOneLock) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "real" / "Zelk");
    writeBytes(dir.file("real/Zelk/Zelk.cfg"), "");
    std::filesystem::create_directory_symlink("real", dir.path() / "linked-folder");
    std::filesystem::create_symlink("real/Zelk/Zelk.cfg", dir.path() / "linked-file.cfg");
    // Before the first save there is no file, and maybe no folder.
    std::filesystem::create_directories(dir.path() / "empty");

    const std::vector<std::string> names = InstanceNames(dir.file("real/Zelk/Zelk.cfg"));
    ASSERT_EQ(names.size(), 1u);
    const std::string same[] = {
        dir.file("real/Zelk/../Zelk/Zelk.cfg"),
        dir.file("real//Zelk/./Zelk.cfg"),
        dir.file("linked-folder/Zelk/Zelk.cfg"),
        dir.file("linked-file.cfg"),
    };
    for (const std::string& spelling : same)
        EXPECT_TRUE(shareAName(InstanceNames(spelling), names)) << spelling;

    const std::vector<std::string> unsaved = InstanceNames(dir.file("empty/Zelk.cfg"));
    const std::vector<std::string> noFolder = InstanceNames(dir.file("empty/Zelk/Zelk.cfg"));
    EXPECT_EQ(InstanceNames(dir.file("empty/./Zelk.cfg")), unsaved);
    EXPECT_EQ(InstanceNames(dir.file("empty/Zelk/../Zelk/Zelk.cfg")), noFolder);
    EXPECT_FALSE(shareAName(unsaved, names));
    EXPECT_FALSE(shareAName(noFolder, unsaved));
    EXPECT_EQ(names[0].rfind("zelktask-", 0), 0u) << names[0];
}

// The names of a link to a link to a file that is not there yet: the link, each step, the end.
TEST(InstanceNames, EachStepOfAChainOfLinksIsAName) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "a");
    std::filesystem::create_symlink("../b.cfg", dir.path() / "a" / "first.cfg");
    std::filesystem::create_symlink(dir.file("c/end.cfg"), dir.path() / "b.cfg");
    const std::vector<std::string> first = InstanceNames(dir.file("a/first.cfg"));
    const std::vector<std::string> second = InstanceNames(dir.file("b.cfg"));
    const std::vector<std::string> end = InstanceNames(dir.file("c/end.cfg"));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(end.size(), 1u);
    EXPECT_TRUE(std::includes(first.begin(), first.end(), second.begin(), second.end()));
    EXPECT_TRUE(std::includes(second.begin(), second.end(), end.begin(), end.end()));
    // A loop of links ends.
    std::filesystem::create_symlink("loop-b", dir.path() / "loop-a");
    std::filesystem::create_symlink("loop-a", dir.path() / "loop-b");
    EXPECT_EQ(InstanceNames(dir.file("loop-a")).size(), 2u);
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.set("XDG_RUNTIME_DIR", runtime_.path().string());
        for (const char* name : {"first", "second"}) {
            std::filesystem::create_directory(places_.path() / name);
            ::chmod(places_.file(name).c_str(), 0700);
        }
    }

    // The cases that take the lock in the user's own places leave lock files there, named
    // after this suite's temporary folders, which no later start meets: those whose note names
    // this process go with the suite.
    void TearDown() override {
        const std::string self = std::to_string(::getpid());
        for (const LockPlace& place : UserLockPlaces()) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(place.folder, error)) {
                std::string process;
                std::getline(std::ifstream(entry.path()), process);
                if (entry.path().extension() == ".lock" && process == self &&
                    !LockFile::IsHeld(entry.path().string()))
                    std::filesystem::remove(entry.path(), error);
            }
        }
    }

    // Two private places, as the home's and the machine's.
    std::vector<LockPlace> places() const {
        return {LockPlace{places_.file("first")}, LockPlace{places_.file("second")}};
    }

    TempDir runtime_;
    TempDir config_;
    TempDir places_;
    EnvGuard env_;
};

TEST_F(InstanceLockTest, OneHolderPerFileUntilItLetsGo) {
    std::filesystem::create_directory(config_.path() / "a");
    auto first = std::make_unique<InstanceLock>(config_.file("a/Zelk.cfg"));
    ASSERT_EQ(first->TryTake(), Outcome::Taken);
    ASSERT_FALSE(first->LockPaths().empty());
    EXPECT_EQ(std::filesystem::path(first->LockPaths().front()).parent_path(), UserLockFolder());
    EXPECT_EQ(first->ChannelPaths().size(), first->LockPaths().size());

    InstanceLock second(config_.file("a/../a/Zelk.cfg"));
    EXPECT_EQ(second.TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(second.Holder(), ::getpid());
    EXPECT_EQ(second.HolderChannelPaths().front(), first->ChannelPaths().front());

    InstanceLock otherFile(config_.file("b.cfg"));
    EXPECT_EQ(otherFile.TryTake(), Outcome::Taken);

    // A start that found the lock held asks again once the holder let go.
    first->Release();
    EXPECT_EQ(second.TryTake(), Outcome::Taken);
    second.Release();
    first.reset();
    InstanceLock third(config_.file("a/Zelk.cfg"));
    EXPECT_EQ(third.TryTake(), Outcome::Taken);
}

TEST_F(InstanceLockTest, LockOfACopyThatDiedIsTakenOver) {
    const std::string config = config_.file("Zelk.cfg");
    // A copy that takes the lock and dies without letting go of it, as after kill -9.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto* lock = new InstanceLock(config, places());
        ::_exit(lock->TryTake() == Outcome::Taken ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    InstanceLock lock(config, places());
    EXPECT_EQ(lock.TryTake(), Outcome::Taken);
    EXPECT_EQ(lock.LockPaths().size(), 2u);
}

// A lock file holds no copy unless a process of this machine holds its lock: whatever a lock
// file says, none keeps a start from running.
TEST_F(InstanceLockTest, ALockFileThatNoCopyHoldsBlocksNobody) {
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    const std::string live = std::to_string(::getppid());
    const struct {
        const char* what;
        std::string content;
    } files[] = {
        {"empty", ""},
        {"garbage", std::string("\x01\xff\n\n\xfe garbage", 13)},
        {"of another computer, naming a live process there",
         live + "\nzelktask\nanother-computer\n"},
        {"of another computer, in this program's words",
         live + "\nanother-computer\n0b1c3f7e-1111-2222-3333-444455556666\n"},
        {"of an earlier boot of this machine",
         "999999\n" + LockComputerName() + "\nearlier-boot\n"},
        {"of this boot, naming a process that ended",
         "999999\n" + LockComputerName() + "\n" + boot + "\n"},
    };
    const std::string config = config_.file("Zelk.cfg");
    std::vector<std::string> lockPaths;
    {
        InstanceLock probe(config, places());
        ASSERT_EQ(probe.TryTake(), Outcome::Taken);
        lockPaths = probe.LockPaths();
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        for (const std::string& path : lockPaths)
            writeBytes(path, file.content);
        InstanceLock lock(config, places());
        EXPECT_EQ(lock.TryTake(), Outcome::Taken);
        EXPECT_EQ(lock.LockPaths(), lockPaths);
        EXPECT_TRUE(lock.OtherComputers().empty());
    }
}

// A start takes the lock in every place it can use: a copy met in any of them runs, and a
// place that cannot be used keeps no start from running.
TEST_F(InstanceLockTest, EveryUsablePlaceHoldsTheLock) {
    const std::string config = config_.file("Zelk.cfg");
    LockPlace refused{places_.file("refused"), LockPlace::Reason::OpenToOthers, 0755};
    LockPlace gone{places_.file("gone")};

    InstanceLock onlySecond(config, {refused, places()[1]});
    ASSERT_EQ(onlySecond.TryTake(), Outcome::Taken);
    ASSERT_EQ(onlySecond.Unusable().size(), 1u);
    EXPECT_EQ(onlySecond.Unusable()[0].folder, refused.folder);
    EXPECT_EQ(onlySecond.LockPaths().size(), 1u);
    // The first place can be used again: the copy that holds the second is met all the same.
    InstanceLock both(config, places());
    EXPECT_EQ(both.TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(both.HolderChannelPaths(), onlySecond.ChannelPaths());
    onlySecond.Release();
    ASSERT_EQ(both.TryTake(), Outcome::Taken);
    // And the other way round: the copy holding both is met through either.
    EXPECT_EQ(InstanceLock(config, {refused, places()[1]}).TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(InstanceLock(config, {places()[0], gone}).TryTake(), Outcome::HeldByOther);
    both.Release();

    InstanceLock nowhere(config, {refused, gone});
    EXPECT_EQ(nowhere.TryTake(), Outcome::NoLock);
    ASSERT_EQ(nowhere.Unusable().size(), 2u);
    EXPECT_EQ(nowhere.Unusable()[0].reason, LockPlace::Reason::OpenToOthers);
    EXPECT_EQ(nowhere.Unusable()[1].folder, gone.folder);
    EXPECT_EQ(nowhere.Unusable()[1].reason, LockPlace::Reason::Missing);
    EXPECT_TRUE(nowhere.ChannelPaths().empty());
}

// The configuration file moved into another folder and linked in its old place while a copy
// runs (as `stow --adopt` does): a start through the link meets that copy.
TEST_F(InstanceLockTest, AFileMovedAndLinkedMeetsTheCopyThatRuns) {
    std::filesystem::create_directories(config_.path() / ".config" / "Zelk");
    std::filesystem::create_directories(config_.path() / "dotfiles");
    const std::string config = config_.file(".config/Zelk/Zelk.cfg");
    writeBytes(config, "[Scheduler]\r\n");
    InstanceLock running(config, places());
    ASSERT_EQ(running.TryTake(), Outcome::Taken);

    std::filesystem::rename(config, config_.path() / "dotfiles" / "Zelk.cfg");
    std::filesystem::create_symlink("../../dotfiles/Zelk.cfg", config);
    InstanceLock next(config, places());
    EXPECT_EQ(next.TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(next.Holder(), ::getpid());
    EXPECT_EQ(next.HolderChannelPaths(), running.ChannelPaths());

    // A copy started after the move holds both names, so it is met as well.
    running.Release();
    ASSERT_EQ(next.TryTake(), Outcome::Taken);
    EXPECT_EQ(next.LockPaths().size(), 4u);
    EXPECT_EQ(InstanceLock(config, places()).TryTake(), Outcome::HeldByOther);
}

// A home shared between computers: the lock of another computer's copy that is held (over NFS
// the other computer's lock shows) is told as such and stops nobody; one left by this machine
// under an earlier computer name is this machine's copy.
TEST_F(InstanceLockTest, ACopyOnAnotherComputerIsToldAndRunsBeside) {
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    const std::string config = config_.file("Zelk.cfg");
    const std::string name = InstanceNames(config).front();
    const std::string otherLock = places_.file("first/" + name + "-elsewhere.lock");
    LockFile other;
    int error = 0;
    ASSERT_EQ(other.Take(otherLock, "4242\nelsewhere\nanother-boot\n", error),
              LockFile::State::Taken);

    InstanceLock lock(config, places());
    ASSERT_EQ(lock.TryTake(), Outcome::Taken);
    EXPECT_EQ(lock.OtherComputers(), std::vector<std::string>{"elsewhere"});
    lock.Release();

    // The same lock, written by this boot of this machine before it was renamed.
    ASSERT_EQ(other.Take(otherLock, "4242\nelsewhere\n" + boot + "\n", error),
              LockFile::State::Taken);
    EXPECT_EQ(lock.TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(lock.Holder(), 4242);
    EXPECT_EQ(lock.HolderChannelPaths().front(),
              places_.file("first/" + name + "-elsewhere.socket"));

    // Let go: nothing to tell.
    other.Release();
    ASSERT_EQ(lock.TryTake(), Outcome::Taken);
    EXPECT_TRUE(lock.OtherComputers().empty());
}

// One copy per file whatever the environment says: the run-time variable, set, changed or
// missing.
TEST_F(InstanceLockTest, OneCopyWhateverTheEnvironmentSays) {
    const std::string config = config_.file("Zelk.cfg");
    InstanceLock first(config);
    ASSERT_EQ(first.TryTake(), Outcome::Taken);

    TempDir otherRuntime;
    env_.set("XDG_RUNTIME_DIR", otherRuntime.path().string());
    EXPECT_EQ(InstanceLock(config).TryTake(), Outcome::HeldByOther);
    env_.unset("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock(config).TryTake(), Outcome::HeldByOther);
}

TEST_F(InstanceLockTest, AFolderThatAppearsBehindALinkMeetsTheSameLock) {
    std::filesystem::create_directory(config_.path() / "real");
    std::filesystem::create_directory_symlink("real", config_.path() / "linked");
    const std::string config = config_.file("linked/Zelk/Zelk.cfg");
    InstanceLock first(config);
    ASSERT_EQ(first.TryTake(), Outcome::Taken);

    // The first save makes the folder and the file.
    std::filesystem::create_directory(config_.path() / "real" / "Zelk");
    writeBytes(config_.file("real/Zelk/Zelk.cfg"), "");
    EXPECT_EQ(InstanceLock(config).TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(InstanceLock(config_.file("real/Zelk/Zelk.cfg")).TryTake(), Outcome::HeldByOther);
}

// A run-time folder that every account may write to (a misconfigured session): a lock that
// someone planted there under the predictable name keeps nobody from running.
TEST_F(InstanceLockTest, ALockPlantedInAFolderOthersCanWriteIsNotHeeded) {
    TempDir shared;
    ::chmod(shared.path().c_str(), 01777);
    env_.set("XDG_RUNTIME_DIR", shared.path().string());
    const std::string config = config_.file("Zelk.cfg");
    LockFile planted;
    int error = 0;
    ASSERT_EQ(planted.Take(
                  shared.file(InstanceNames(config).front() + "-" + LockComputerName() + ".lock"),
                  "", error),
              LockFile::State::Taken);

    InstanceLock lock(config);
    EXPECT_EQ(lock.TryTake(), Outcome::Taken);
    for (const std::string& path : lock.LockPaths())
        EXPECT_NE(std::filesystem::path(path).parent_path(), shared.path());
}

} // namespace
