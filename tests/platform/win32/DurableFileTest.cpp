// Saving a file on Windows: the new content replaces the old in one step, a save that fails or
// is abandoned or killed leaves the old file, and no temporary file stays behind.

#include "DurableFile.h"

#include "TempDir.h"
#include "Win32Files.h"

#include <gtest/gtest.h>

#include <random>
#include <system_error>

using namespace zelk::test;
using zelk::platform::DurableFileWriter;

namespace {

// Each test drives a DurableFileWriter at a target inside a TempDir, then judges it by two things:
// the target's bytes and the folder's list of entries. Save is the common path: it opens a writer,
// feeds the content in pieces of 7 bytes and commits, so pieces do not line up with buffers such
// as 16 or 64. Tests that need a writer left open, abandoned or used after its commit build one
// directly. The kill test runs the writer in a process of its own, since the process must die in
// the middle of its work.
void Save(const std::filesystem::path& path, const std::string& content, std::ptrdiff_t buffer) {
    DurableFileWriter writer(Utf8(path), buffer);
    for (std::size_t at = 0; at < content.size(); at += 7)
        writer.Write(std::string_view(content).substr(at, 7));
    writer.Commit();
}

struct SaveCase {
    const char* name;
    const char* file; // UTF-8
    // Handed to the writer unchanged; the cases named for the default buffer pass 0.
    std::ptrdiff_t buffer;
    bool exists;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class DurableSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(DurableSave, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    const TempDir dir;
    const std::filesystem::path path = dir.path() / Path(GetParam().file);
    // The old file is longer than the new content of a little over 3000 bytes, so a save that
    // overwrote in place without cutting the file would leave a tail of 'o'.
    if (GetParam().exists)
        WriteFile(path, std::string(5000, 'o'));
    const std::string content = "[Scheduler]\r\nNote=Jürgen\r\n" + std::string(3000, 'n');
    Save(path, content, GetParam().buffer);
    EXPECT_EQ(ReadFile(path), content);
    EXPECT_EQ(TempDir::entriesOf(dir.path()).size(), 1u);

    // The second save meets an existing file even in the case "New", and shrinks it to 5 bytes,
    // which Save passes in a single piece.
    Save(path, "short", GetParam().buffer);
    EXPECT_EQ(ReadFile(path), "short");
    EXPECT_EQ(TempDir::entriesOf(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DurableSave,
    ::testing::Values(SaveCase{"ExistingSmallBuffer", "Zelk.cfg", 16, true},
                      SaveCase{"ExistingDefaultBuffer", "Zelk.cfg", 0, true},
                      SaveCase{"New", "Zelk.cfg", 0, false},
                      SaveCase{"NonAsciiWithBlanks", "Einstellungen für Åsa.cfg", 64, true}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(DurableSave, FailureThrowsAndChangesNothing) {
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    WriteFile(dir.path() / "blocker", "kept");
    // The targets are an existing folder, a file in a folder that does not exist, and a path below
    // a plain file. Opening, writing and committing all happen inside Save, so the error may come
    // from any of these steps.
    for (const std::filesystem::path& bad :
         {dir.path() / "folder", dir.path() / "missing" / "Zelk.cfg",
          dir.path() / "blocker" / "Zelk.cfg"}) {
        EXPECT_THROW(Save(bad, "new", 0), std::system_error) << Utf8(bad);
    }
    // The exact list also shows that the folder "missing" was not created on the way.
    EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"blocker", "folder"}));
    EXPECT_EQ(ReadFile(dir.path() / "blocker"), "kept");
}

TEST(DurableSave, AbandonedWriterLeavesTheOldFile) {
    const TempDir dir;
    const std::filesystem::path path = dir.path() / "Zelk.cfg";
    WriteFile(path, "old");
    {
        // The inner block ends the writer's life without a Commit, so its destructor has run
        // before the checks below.
        DurableFileWriter writer(Utf8(path), 0);
        writer.Write("new content that is never committed");
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(TempDir::entriesOf(dir.path()), std::vector<std::string>{"Zelk.cfg"});
}

TEST(DurableSave, WritingAfterCommitIsAnError) {
    const TempDir dir;
    DurableFileWriter writer(Utf8(dir.path() / "Zelk.cfg"), 0);
    writer.Write("once");
    writer.Commit();
    // The spent writer is still alive here and refuses both calls; the file read below keeps what
    // the first commit put there.
    EXPECT_THROW(writer.Write("again"), std::system_error);
    EXPECT_THROW(writer.Commit(), std::system_error);
    EXPECT_EQ(ReadFile(dir.path() / "Zelk.cfg"), "once");
}

// Leftovers of killed saves are removed by the next save of the same file; the file of a save
// under way, other files' temporary files and look-alike names stay.
TEST(DurableSave, NextSaveRemovesLeftoversButNotASaveUnderWay) {
    const TempDir dir;
    const std::filesystem::path path = dir.path() / "Zelk.cfg";
    WriteFile(path, "old");
    // A leftover is named by a dot, the target's name, a dot and eight characters. The next two
    // names differ in one part each: another target, and an ending of five characters.
    WriteFile(dir.path() / ".Zelk.cfg.Ab3dE6gH", "leftover");
    WriteFile(dir.path() / ".Other.cfg.Ab3dE6gH", "another file's");
    WriteFile(dir.path() / ".Zelk.cfg.short", "not of the pattern");

    DurableFileWriter underWay(Utf8(path), 0);
    underWay.Write("later");
    Save(path, "new", 0);
    EXPECT_EQ(ReadFile(path), "new");
    // The four are the target, the two files that are not leftovers of this target, and the
    // temporary file of underWay.
    EXPECT_EQ(TempDir::entriesOf(dir.path()).size(), 4u) << "the live writer's file stays";
    // The writer that commits last wins, although it was opened before the other save.
    underWay.Commit();
    EXPECT_EQ(ReadFile(path), "later");
    EXPECT_EQ(TempDir::entriesOf(dir.path()),
              (std::vector<std::string>{".Other.cfg.Ab3dE6gH", ".Zelk.cfg.short", "Zelk.cfg"}));
}

// A writer killed at any moment leaves one of the complete contents, never a mix or nothing.
TEST(DurableSaveKill, KilledWriterNeverLeavesATornFile) {
    const TempDir dir;
    const std::filesystem::path path = dir.path() / "Zelk.cfg";
    const std::string old = "old content";
    WriteFile(path, old);
    // Both contents must match those of the writer program in length and letter, or a complete
    // save would be taken for a torn one.
    const std::string longContent(256 * 1024, 'L');
    const std::string shortContent(16, 'S');

    // The quotes keep paths with blanks together as one argument. The string is not const because
    // CreateProcessW may write into the command line it is given.
    std::wstring commandLine =
        L"\"" + Path(ZELK_DURABLE_SAVE_WRITER).wstring() + L"\" \"" + path.wstring() + L"\"";
    // The fixed seed repeats the same series of pauses, from 20 to 300 ms, with the same library.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pause(20, 300);
    int kills = 0;
    int replaced = 0;
    for (; kills < 25; ++kills) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                     nullptr, nullptr, &startup, &process));
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        // The exit code 9 marks a death by this call. Termination is asynchronous, so the wait
        // must come before the exit code and the file are read.
        EXPECT_TRUE(::TerminateProcess(process.hProcess, 9));
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 0;
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        // The writer returns 2 when its arguments are wrong, so another code means it ended before
        // the kill. The handles are already closed when this assertion leaves the test.
        ASSERT_EQ(exitCode, 9u) << "the writer stopped by itself at kill " << kills;

        const std::string now = ReadFile(path);
        // A missing or empty file reads as an empty string, which equals none of the three and
        // fails here as well.
        ASSERT_TRUE(now == old || now == longContent || now == shortContent)
            << "torn file of " << now.size() << " bytes after kill " << kills;
        // The target is not reset between rounds, so once a save has got through, the later rounds
        // count too.
        replaced += now != old;
    }
    EXPECT_GT(replaced, 0) << "no writer got as far as a save";
}

} // namespace
