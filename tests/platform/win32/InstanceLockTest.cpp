// One running copy per configuration file on Windows: the lock in the user's own folder.

#include "InstanceLock.h"
#include "ShellFolders.h"

#include "TempDir.h"
#include "Win32Files.h"

#include <gtest/gtest.h>

using namespace zelk::test;
using zelk::platform::InstanceLock;
using zelk::platform::UserLockFolder;

namespace {

using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, TwoCopiesOnOneFileMeetOneLockWhateverTheSpelling) {
    const TempDir dir;
    const std::string config = Utf8(dir.path() / Path("Zelk ü.cfg"));
    const std::string otherSpelling = Utf8(dir.path() / "." / Path("Zelk ü.cfg"));

    InstanceLock first(config);
    ASSERT_EQ(first.TryTake(), Outcome::Taken);
    EXPECT_EQ(std::filesystem::path(first.LockPath()).parent_path(),
              std::filesystem::path(UserLockFolder()));

    InstanceLock second(otherSpelling);
    EXPECT_EQ(second.TryTake(), Outcome::HeldByOther);
    EXPECT_EQ(second.LockPath(), first.LockPath());

    InstanceLock otherFile(Utf8(dir.path() / "Other.cfg"));
    EXPECT_EQ(otherFile.TryTake(), Outcome::Taken) << "another file has a lock of its own";
}

TEST(InstanceLock, ALockLetGoIsTakenByTheNextCopy) {
    const TempDir dir;
    const std::string config = Utf8(dir.path() / "Zelk.cfg");
    {
        InstanceLock first(config);
        ASSERT_EQ(first.TryTake(), Outcome::Taken);
    }
    InstanceLock next(config);
    EXPECT_EQ(next.TryTake(), Outcome::Taken);
}

} // namespace
