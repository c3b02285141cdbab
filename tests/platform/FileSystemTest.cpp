/*
 * Checks the helpers that look at files, make folders and find the user's and the program's own
 * paths, using real files and the real environment rather than substitutes. Tests that need files
 * build them in a temporary folder of their own, with links, a pipe or blocked paths where those
 * matter. Several run a table of cases through one function and print the path or variables of a
 * failing case. The umask and the environment belong to the whole process, so tests that change
 * them put them back.
 */
#include "FileSystem.h"
#include "ProgramFile.h"
#include "ShellFolders.h"

#include "EnvGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelk::platform;
using zelk::test::EnvGuard;
using zelk::test::TempDir;
using zelk::test::writeBytes;

namespace {

// Follows links, so for a link this is the mode of its target. If stat fails, the test is marked
// as failed and the zeroed struct gives mode 0.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits and keeps the permissions with the set-id and sticky bits, so a
    // folder's mode compares directly with 0700.
    return info.st_mode & 07777;
}

TEST(FileExists, FilesCountFoldersDoNotAndLinksAreFollowed) {
    TempDir dir;
    writeBytes(dir.file("file"), "x");
    std::filesystem::create_directory(dir.path() / "folder");
    // A pipe is neither a regular file nor a folder; it shows that everything except a folder
    // counts as a file.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("file", dir.path() / "link-to-file");
    std::filesystem::create_symlink("folder", dir.path() / "link-to-folder");
    std::filesystem::create_symlink("gone", dir.path() / "dangling");
    std::filesystem::create_symlink("link-to-file", dir.path() / "link-to-link");

    // The links are relative, so they resolve inside the temporary folder. "dangling" exists as a
    // link but leads nowhere, and "file/below-a-file" fails because a file cannot have entries.
    const std::pair<std::string, bool> cases[] = {
        {dir.file("file"), true},
        {dir.file("fifo"), true},
        {dir.file("link-to-file"), true},
        {dir.file("link-to-link"), true},
        {dir.file("folder"), false},
        {dir.file("link-to-folder"), false},
        {dir.file("dangling"), false},
        {dir.file("missing"), false},
        {dir.file("file/below-a-file"), false},
        {dir.file("folder/../file"), true},
        {"", false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(FileExists(path), exists) << path;
}

TEST(ReadFileSignature, TellsEveryChangeOfTheFileAPathLeadsTo) {
    TempDir dir;
    const std::string file = dir.file("file");
    EXPECT_FALSE(ReadFileSignature(file).has_value());
    writeBytes(file, "first");
    const auto first = ReadFileSignature(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(ReadFileSignature(file), first) << "nothing changed";
    EXPECT_EQ(first->size, 5u);

    std::filesystem::create_symlink(file, dir.file("link"));
    EXPECT_EQ(ReadFileSignature(dir.file("link")), first) << "links are followed";

    // Replaced by a copy that even keeps the write time: another file all the same.
    writeBytes(dir.file("copy"), "first");
    // The copy gets the same size and the same times to the nanosecond, so neither can tell the
    // two files apart. Both exist at once until the rename, so they cannot share an inode number.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // utimensat takes the access time first and the write time second.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("copy").c_str(), times, 0), 0);
    std::filesystem::rename(dir.file("copy"), file);
    const auto replaced = ReadFileSignature(file);
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->writtenNs, first->writtenNs);
    // Size and write time agree here, so the signature must also hold something that identifies
    // the file itself.
    EXPECT_NE(replaced, first);
}

TEST(EnsureFolder, CreatesEveryMissingLevelPrivately) {
    TempDir dir;
    // With no umask, 0700 can only come from the mode EnsureFolder asks for. The old mask is
    // restored before the first ASSERT, which could leave the test early.
    const mode_t old = ::umask(0);
    // Starts as an error, so the check below shows that success clears it. The path's doubled and
    // trailing slashes must not count as levels.
    std::error_code error = std::make_error_code(std::errc::io_error);
    const bool made = EnsureFolder(dir.file("a//b/c/"), error);
    ::umask(old);
    ASSERT_TRUE(made) << error.message();
    EXPECT_FALSE(error);
    for (const char* level : {"a", "a/b", "a/b/c"}) {
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / level)) << level;
        EXPECT_EQ(modeOf(dir.path() / level), 0700u) << level;
    }
}

TEST(EnsureFolder, AcceptsExistingFoldersAndLinksToThem) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "real");
    // Set explicitly because the mode of a newly created folder depends on the umask of whoever
    // runs the test.
    ASSERT_EQ(::chmod(dir.file("real").c_str(), 0755), 0);
    std::filesystem::create_symlink("real", dir.path() / "link");
    std::error_code error;
    EXPECT_TRUE(EnsureFolder(dir.file("real"), error)) << error.message();
    EXPECT_EQ(modeOf(dir.path() / "real"), 0755u) << "an existing folder keeps its mode";
    EXPECT_TRUE(EnsureFolder(dir.file("link/Zelk"), error)) << error.message();
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "real" / "Zelk"));
}

TEST(EnsureFolder, FailsWhereAFileStandsInTheWay) {
    TempDir dir;
    writeBytes(dir.file("file"), "x");
    // An existing file is reported as not_a_directory whether it is the last part of the path or
    // stands in the middle.
    const std::pair<std::string, std::errc> cases[] = {
        {dir.file("file"), std::errc::not_a_directory},
        {dir.file("file/below"), std::errc::not_a_directory},
        {"", std::errc::no_such_file_or_directory},
    };
    for (const auto& [path, expected] : cases) {
        std::error_code error;
        EXPECT_FALSE(EnsureFolder(path, error)) << path;
        EXPECT_EQ(error, std::make_error_code(expected)) << path << ": " << error.message();
    }
    EXPECT_EQ(zelk::test::readBytes(dir.file("file")), "x");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"file"});
}

struct ConfigHomeCase {
    const char* configHome; // nullptr: unset
    const char* home;       // nullptr: unset
    const char* expected;   // nullptr: the password database's home + "/.config"
};

TEST(UserConfigFolder, FollowsTheXdgRules) {
    passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    // getpwuid returns storage that a later lookup may overwrite, so the folder is copied into a
    // string before UserConfigFolder is called.
    const std::string fromDatabase = std::string(entry->pw_dir) + "/.config";
    // An absolute XDG_CONFIG_HOME wins and loses its trailing slashes, except that "/" stays. A
    // relative or empty one counts as unset and HOME is used; a HOME that is itself relative,
    // empty or unset gives way to the password database.
    const ConfigHomeCase cases[] = {
        {"/cfg", "/home/u", "/cfg"},
        {"/cfg///", "/home/u", "/cfg"},
        {"/", "/home/u", "/"},
        {"relative/cfg", "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {nullptr, "/home/u", "/home/u/.config"},
        {nullptr, "/home/u/", "/home/u/.config"},
        {nullptr, "/", "/.config"},
        {nullptr, "not/absolute", nullptr},
        {nullptr, "", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& item : cases) {
        // Made anew for each case, so the variables set for one case do not carry over to the
        // next.
        EnvGuard env;
        item.configHome ? env.set("XDG_CONFIG_HOME", item.configHome)
                        : env.unset("XDG_CONFIG_HOME");
        item.home ? env.set("HOME", item.home) : env.unset("HOME");
        EXPECT_EQ(UserConfigFolder(), item.expected ? item.expected : fromDatabase)
            << "XDG_CONFIG_HOME=" << (item.configHome ? item.configHome : "(unset)")
            << " HOME=" << (item.home ? item.home : "(unset)");
    }
}

TEST(ProgramFilePath, NamesThisVeryProgram) {
    const std::string path = ProgramFilePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // The name of the test executable; renaming it in the build breaks this check.
    EXPECT_EQ(std::filesystem::path(path).filename(), "platform_files_test");
    // Compares the files themselves, not the spelling of the paths. /proc/self/exe is Linux's link
    // to the running program.
    EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
}

} // namespace
