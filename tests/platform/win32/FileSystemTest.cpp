// Files, folders and the program's own path on Windows.

#include "FileSystem.h"
#include "ProgramFile.h"

#include "TempDir.h"
#include "Win32Files.h"

#include <gtest/gtest.h>

using namespace zelk::test;
using zelk::platform::EnsureFolder;
using zelk::platform::FileExists;

namespace {

// These tests run the file check, the folder creation and the program path against the real disk.
// Those that need files build a small tree in a TempDir and pass its paths as UTF-8 strings, with
// blanks and non-ASCII letters among them. EnsureFolder is judged by its result and, on failure,
// by the error code it fills in.
TEST(FileExists, FilesCountFoldersAndMissingPathsDoNot) {
    const TempDir dir;
    const std::filesystem::path file = dir.path() / Path("Zelk ü.cfg");
    WriteFile(file, "x");
    std::filesystem::create_directory(dir.path() / "folder");

    EXPECT_TRUE(FileExists(Utf8(file)));
    EXPECT_FALSE(FileExists(Utf8(dir.path() / "folder")));
    EXPECT_FALSE(FileExists(Utf8(dir.path() / "missing")));
    EXPECT_FALSE(FileExists(""));
}

TEST(EnsureFolder, CreatesEveryMissingLevel) {
    const TempDir dir;
    // Three levels are missing below the TempDir, so creating just the last one would fail.
    const std::string deep = Utf8(dir.path() / Path("a b") / Path("Jürgen") / "c");
    std::error_code error;
    EXPECT_TRUE(EnsureFolder(deep, error)) << error.message();
    EXPECT_TRUE(std::filesystem::is_directory(Path(deep)));
    EXPECT_TRUE(EnsureFolder(deep, error)) << "an existing folder is fine";
}

TEST(EnsureFolder, FailsWhereAFileStandsInTheWay) {
    const TempDir dir;
    WriteFile(dir.path() / "blocker", "x");
    std::error_code error;
    // The file stands first at the wanted path itself, then in the place of its parent.
    EXPECT_FALSE(EnsureFolder(Utf8(dir.path() / "blocker"), error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(EnsureFolder(Utf8(dir.path() / "blocker" / "below"), error));
    EXPECT_TRUE(error);
}

TEST(ProgramFilePath, NamesThisVeryProgramWithTheSystemsSeparator) {
    const std::string program = zelk::platform::ProgramFilePath();
    EXPECT_TRUE(FileExists(program));
    // This ties the test to the name of the built program; renaming the executable means changing
    // it here.
    EXPECT_EQ(Path(program).filename(), "platform_files_test.exe");
    EXPECT_NE(program.find(zelk::platform::kPathSeparator), std::string::npos);
    EXPECT_EQ(program.find('/'), std::string::npos);
}

} // namespace
