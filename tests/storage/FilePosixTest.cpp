// What a save keeps on Linux: links, permissions, the old file when the disk fills up; and how
// a read error is reported.

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using zelk::storage::test::readBytes;
using zelk::storage::test::TempDir;
using zelk::storage::test::writeBytes;

const std::string kExample = "[Scheduler]\r\n"
                             "LastMonth=3\r\n"
                             "Enabled=1\r\n"
                             "\r\n"
                             "[DAILY]\r\n"
                             "Count=1\r\n"
                             "1=/home/me/backup.sh\r\n"
                             "\r\n";

class Files : public ::testing::Test {
protected:
    TempDir folder;
    std::string path = folder.file("Zelk.cfg");
};

TEST_F(Files, WriteFailingPartWayLeavesTheOldFileIntact) {
    writeBytes(path, kExample);
    TBigIniFile ini(path);
    // Far smaller than the text, so that the output does not go out in one piece and the failure
    // comes part way.
    ini.TextBufferSize = 16;
    // This value alone is four times the limit set below, so the save cannot fit.
    ini.WriteString("Scheduler", "Note", std::string(4096, 'n'));
    {
        // Ends with the block, so the second UpdateFile can succeed.
        const zelk::test::FileSizeLimit limit(1024);
        EXPECT_THROW(ini.UpdateFile(), std::system_error);
    }
    // The change is still pending after the failure, which is what lets the retry write it.
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(readBytes(path), kExample);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++entries;
    // Only the old file is there: the failed save left no partial file beside it.
    EXPECT_EQ(entries, 1);
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    EXPECT_NE(readBytes(path).find(std::string(4096, 'n')), std::string::npos);
}

TEST_F(Files, SymbolicLinkStaysALinkToTheRewrittenTarget) {
    fs::create_directory(folder.file("real"));
    const std::string target = folder.file("real/Zelk.cfg");
    writeBytes(target, kExample);
    // The link text is relative and resolves from the link's own folder.
    fs::create_symlink("real/Zelk.cfg", path);
    TBigIniFile ini(path);
    ini.WriteString("Scheduler", "Enabled", "0");
    ini.UpdateFile();
    // Replacing the path itself with a new file would turn the link into a regular file and leave
    // the target with the old text.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "real/Zelk.cfg");
    EXPECT_NE(readBytes(target).find("Enabled=0\r\n"), std::string::npos);
}

TEST_F(Files, PermissionsAreKept) {
    writeBytes(path, kExample);
    // Mode 0640, set explicitly so that the result does not depend on the umask.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TBigIniFile ini(path);
    ini.WriteString("Scheduler", "Enabled", "0");
    ini.UpdateFile();
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(UnreadableFile, LoadingReportsTheSystemError) {
    // Its first bytes cannot be read by anyone, root included.
    const std::string path = "/proc/self/mem";
    ASSERT_TRUE(fs::exists(path));
    // Written as try and catch because EXPECT_THROW checks only the type, and the error code
    // matters here.
    try {
        TBigIniFile ini(path);
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EIO);
    }
}

} // namespace
