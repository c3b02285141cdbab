// One running copy per configuration file: the lock's name, taking it, a holder that is
// running, one that is gone, whatever the environment.

#include "InstanceLock.h"
#include "ShellFolders.h"

#include "EnvGuard.h"
#include "TempDir.h"

#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk::platform;
using zelk::test::EnvGuard;
using zelk::test::TempDir;
using zelk::test::writeBytes;

namespace {

TEST(InstanceLockName, EverySpellingOfOnePathMeetsOneLock) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "real" / "Zelk");
    writeBytes(dir.file("real/Zelk/Zelk.cfg"), "");
    std::filesystem::create_directory_symlink("real", dir.path() / "linked-folder");
    std::filesystem::create_symlink("real/Zelk/Zelk.cfg", dir.path() / "linked-file.cfg");
    // Before the first save there is no file, and maybe no folder.
    std::filesystem::create_directories(dir.path() / "empty");

    const std::string name = InstanceLockName(dir.file("real/Zelk/Zelk.cfg"));
    const std::string same[] = {
        dir.file("real/Zelk/../Zelk/Zelk.cfg"),
        dir.file("real//Zelk/./Zelk.cfg"),
        dir.file("linked-folder/Zelk/Zelk.cfg"),
        dir.file("linked-file.cfg"),
    };
    for (const std::string& spelling : same)
        EXPECT_EQ(InstanceLockName(spelling), name) << spelling;

    const std::string unsaved = InstanceLockName(dir.file("empty/Zelk.cfg"));
    const std::string noFolder = InstanceLockName(dir.file("empty/Zelk/Zelk.cfg"));
    EXPECT_EQ(InstanceLockName(dir.file("empty/./Zelk.cfg")), unsaved);
    EXPECT_EQ(InstanceLockName(dir.file("empty/Zelk/../Zelk/Zelk.cfg")), noFolder);
    EXPECT_NE(unsaved, name);
    EXPECT_NE(noFolder, unsaved);
    EXPECT_EQ(name.rfind("zelktask-", 0), 0u) << name;
}

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { env_.set("XDG_RUNTIME_DIR", runtime_.path().string()); }

    TempDir runtime_;
    TempDir config_;
    EnvGuard env_;
};

TEST_F(InstanceLockTest, OneHolderPerFileUntilItLetsGo) {
    std::filesystem::create_directory(config_.path() / "a");
    auto first = std::make_unique<InstanceLock>(config_.file("a/Zelk.cfg"));
    ASSERT_EQ(first->TryTake(), InstanceLock::Outcome::Taken);
    EXPECT_EQ(std::filesystem::path(first->LockPath()).parent_path(), UserLockFolder());

    InstanceLock second(config_.file("a/../a/Zelk.cfg"));
    EXPECT_EQ(second.TryTake(), InstanceLock::Outcome::HeldByOther);
    EXPECT_EQ(second.Holder(), ::getpid());

    InstanceLock otherFile(config_.file("b.cfg"));
    EXPECT_EQ(otherFile.TryTake(), InstanceLock::Outcome::Taken);

    // A start that found the lock held asks again once the holder let go.
    first->Release();
    EXPECT_EQ(second.TryTake(), InstanceLock::Outcome::Taken);
    second.Release();
    first.reset();
    InstanceLock third(config_.file("a/Zelk.cfg"));
    EXPECT_EQ(third.TryTake(), InstanceLock::Outcome::Taken);
}

TEST_F(InstanceLockTest, LockOfACopyThatDiedIsTakenOver) {
    const std::string config = config_.file("Zelk.cfg");
    const std::string lockPath = InstanceLock(config).LockPath();
    // A copy that takes the lock and dies without letting go of it, as after kill -9.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        QLockFile lock(QString::fromStdString(lockPath));
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(lockPath));

    InstanceLock lock(config);
    EXPECT_EQ(lock.TryTake(), InstanceLock::Outcome::Taken);
}

// One copy per file whatever the environment says: the run-time variable, set, changed or
// missing, and a configuration folder that a first save makes behind a link.
TEST_F(InstanceLockTest, OneCopyWhateverTheEnvironmentSays) {
    const std::string config = config_.file("Zelk.cfg");
    InstanceLock first(config);
    ASSERT_EQ(first.TryTake(), InstanceLock::Outcome::Taken);

    TempDir otherRuntime;
    env_.set("XDG_RUNTIME_DIR", otherRuntime.path().string());
    EXPECT_EQ(InstanceLock(config).TryTake(), InstanceLock::Outcome::HeldByOther);
    env_.unset("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock(config).TryTake(), InstanceLock::Outcome::HeldByOther);
}

TEST_F(InstanceLockTest, AFolderThatAppearsBehindALinkMeetsTheSameLock) {
    std::filesystem::create_directory(config_.path() / "real");
    std::filesystem::create_directory_symlink("real", config_.path() / "linked");
    const std::string config = config_.file("linked/Zelk/Zelk.cfg");
    InstanceLock first(config);
    ASSERT_EQ(first.TryTake(), InstanceLock::Outcome::Taken);

    // The first save makes the folder and the file.
    std::filesystem::create_directory(config_.path() / "real" / "Zelk");
    writeBytes(config_.file("real/Zelk/Zelk.cfg"), "");
    EXPECT_EQ(InstanceLock(config).TryTake(), InstanceLock::Outcome::HeldByOther);
    EXPECT_EQ(InstanceLock(config_.file("real/Zelk/Zelk.cfg")).TryTake(),
              InstanceLock::Outcome::HeldByOther);
}

// A run-time folder that every account may write to (a misconfigured session): a lock that
// someone planted there under the predictable name keeps nobody from running.
TEST_F(InstanceLockTest, ALockPlantedInAFolderOthersCanWriteIsNotHeeded) {
    TempDir shared;
    ::chmod(shared.path().c_str(), 01777);
    env_.set("XDG_RUNTIME_DIR", shared.path().string());
    const std::string config = config_.file("Zelk.cfg");
    QLockFile planted(QString::fromStdString(shared.file(InstanceLockName(config))));
    ASSERT_TRUE(planted.tryLock(0));

    InstanceLock lock(config);
    EXPECT_EQ(lock.TryTake(), InstanceLock::Outcome::Taken);
    EXPECT_NE(std::filesystem::path(lock.LockPath()).parent_path(), shared.path());
}

TEST_F(InstanceLockTest, NoPlaceForTheLockIsToldApartFromAHolder) {
    for (const std::string& folder : {std::string(), runtime_.file("gone")}) {
        InstanceLock lock(config_.file("Zelk.cfg"), folder);
        EXPECT_EQ(lock.TryTake(), InstanceLock::Outcome::NoLock) << "folder '" << folder << "'";
    }
}

} // namespace
