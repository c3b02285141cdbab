// One running copy per configuration file on Windows: the lock in the user's own folder.

#include "InstanceLock.h"
#include "FileSystem.h"
#include "ShellFolders.h"

#include "TempDir.h"
#include "Win32Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace zelk::test;
using zelk::platform::InstanceLock;
using zelk::platform::UserLockFolder;

namespace {

using Outcome = InstanceLock::Outcome;

// The tests play several running copies with several InstanceLock objects in one process, each
// made for a configuration path and asked once to take its lock. A lock is held as long as its
// object lives, so the scopes decide who competes with whom. The lock files themselves are reached
// through LockPaths.
TEST(InstanceLock, TwoCopiesOnOneFileMeetOneLockWhateverTheSpelling) {
    const TempDir dir;
    const std::string config = Utf8(dir.path() / Path("Zelk ü.cfg"));
    // The extra "." names the same file by a different string, so a lock keyed on the raw text
    // would let both copies in.
    const std::string otherSpelling = Utf8(dir.path() / "." / Path("Zelk ü.cfg"));

    InstanceLock first(config);
    ASSERT_EQ(first.TryTake(), Outcome::Taken);
    ASSERT_EQ(first.LockPaths().size(), 1u);
    // Both sides are turned into paths before they are compared, so the comparison is not one of
    // raw strings.
    EXPECT_EQ(
        std::filesystem::path(zelk::platform::PathFromUtf8(first.LockPaths()[0])).parent_path(),
        std::filesystem::path(zelk::platform::PathFromUtf8(UserLockFolder())));

    InstanceLock second(otherSpelling);
    EXPECT_EQ(second.TryTake(), Outcome::HeldByOther);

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

// Whatever a lock file that nobody holds says (nothing, or another copy's process), it keeps
// no start from running.
TEST(InstanceLock, ALockFileThatNobodyHoldsBlocksNobody) {
    const TempDir dir;
    const std::string config = Utf8(dir.path() / "Zelk.cfg");
    std::vector<std::string> paths;
    {
        InstanceLock first(config);
        ASSERT_EQ(first.TryTake(), Outcome::Taken);
        // The paths are copied out while the lock object exists, because the files are rewritten
        // after it is gone.
        paths = first.LockPaths();
    }
    for (const std::string content : {"", "4\nelsewhere\n\n"}) {
        for (const std::string& path : paths)
            std::ofstream(zelk::platform::PathFromUtf8(path), std::ios::binary) << content;
        // This lock ends with each round, so the next content is written to a file that nobody
        // holds.
        InstanceLock next(config);
        EXPECT_EQ(next.TryTake(), Outcome::Taken) << "'" << content << "'";
    }
}

} // namespace
