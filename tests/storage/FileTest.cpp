/*
 * Checks what TBigIniFile leaves on disk and when it writes: on UpdateFile, on a flush request, on
 * SetFileName and on destruction, in each case only if a change is pending. Tests work in the
 * temporary folder of the Files fixture and compare the file's bytes with the expected text.
 * FailedWrite reuses that fixture for paths that cannot be written. The saved form has CR LF line
 * ends, a blank line after each section and no empty sections.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using zelk::storage::test::readBytes;
using zelk::storage::test::sectionNames;
using zelk::storage::test::TempDir;
using zelk::storage::test::writeBytes;

// Already in the form a save produces, with CR LF throughout and a blank line after every section.
// The byte-for-byte comparisons depend on that.
const std::string kExample = "[Scheduler]\r\n"
                             "LastMonth=3\r\n"
                             "LastWeek=11\r\n"
                             "LastYear=2024\r\n"
                             "Enabled=1\r\n"
                             "\r\n"
                             "[DAILY]\r\n"
                             "Count=2\r\n"
                             "1=C:\\jobs\\backup.bat\r\n"
                             "2=C:\\jobs\\report.xlsx\r\n"
                             "\r\n"
                             "[STARTUP]\r\n"
                             "Count=1\r\n"
                             "1=C:\\tools\\sync.exe\r\n"
                             "\r\n"
                             "[FileWatch]\r\n"
                             "Count=1\r\n"
                             "1=C:\\data\\in.csv|-1|C:\\jobs\\import.bat|||||\r\n"
                             "\r\n";

class Files : public ::testing::Test {
protected:
    TempDir folder;
    // Only a path: the file does not exist until a test or a save creates it.
    std::string path = folder.file("Zelk.cfg");
};

TEST_F(Files, ExampleFileIsWrittenBackByteForByte) {
    writeBytes(path, kExample);
    TBigIniFile ini(path);
    TStringList list;
    ini.ReadNumberedList("DAILY", list, "");
    // Writing back the list just read produces the same Count and entries, so it does not count as
    // a change.
    ini.WriteNumberedList("DAILY", list);
    ini.WriteString("Scheduler", "Enabled", "1");
    EXPECT_FALSE(ini.Modified());
    // Modified stays set although the second write restores the old value. That forces a save
    // whose text should equal the original.
    ini.WriteString("Scheduler", "Enabled", "0");
    ini.WriteString("Scheduler", "Enabled", "1");
    ASSERT_TRUE(ini.Modified());
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(readBytes(path), kExample);
}

TEST_F(Files, ReadAllGivesTheLinesOfTheWrittenFile) {
    writeBytes(path, kExample);
    TBigIniFile ini(path);
    TStringList all;
    ini.ReadAll(all);
    std::string joined;
    // ReadAll includes the blank line after each section, so adding line ends is enough to rebuild
    // the file.
    for (const auto& line : all)
        joined += line + "\r\n";
    EXPECT_EQ(joined, kExample);
}

TEST_F(Files, WrittenFormIsCrLfWithoutEmptySections) {
    TBigIniFile ini(path);
    ini.WriteString("A", "k", "v");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), "[A]\r\nk=v\r\n\r\n");

    // Three ways to end up with nothing to write: "Ghost" is created empty, "B" loses its only
    // line, and "C" is an erase of a section that never existed.
    ini.DeleteKey("Ghost", "x");
    ini.WriteString("B", "x", "1");
    ini.DeleteKey("B", "x");
    ini.WriteString("C", "", "");
    ini.WriteString("D", "\xC3\xA9", "caf\xC3\xA9");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), "[A]\r\nk=v\r\n\r\n[D]\r\n\xC3\xA9=caf\xC3\xA9\r\n\r\n");

    ini.EraseSection("A");
    ini.EraseSection("D");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), "");
}

TEST_F(Files, LfFileIsRewrittenWithCrLf) {
    // Mixes LF, a lone CR and a last line without any line end. All of them come out as CR LF.
    writeBytes(path, "[S]\nb=2\r[T]\na=1");
    TBigIniFile ini(path);
    ini.WriteString("S", "c", "3");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), "[S]\r\nb=2\r\nc=3\r\n\r\n[T]\r\na=1\r\n\r\n");
}

TEST_F(Files, SmallBufferWritesTheSameBytes) {
    writeBytes(path, kExample);
    // Starts without a name so that the buffer size is in place before SetFileName loads the file.
    TBigIniFile ini("");
    // Cut into threes, the first line has its CR at the end of the fourth piece and its LF at the
    // start of the fifth, so line ends fall across piece borders.
    ini.TextBufferSize = 3;
    ini.SetFileName(path);
    ini.WriteString("Scheduler", "Enabled", "0");
    ini.WriteString("Scheduler", "Enabled", "1");
    ini.UpdateFile();
    EXPECT_EQ(readBytes(path), kExample);
}

TEST_F(Files, MissingFileIsAnEmptyDocumentAndIsNotCreatedWithoutWrites) {
    {
        TBigIniFile ini(path);
        EXPECT_TRUE(sectionNames(ini).empty());
        EXPECT_EQ(ini.ReadString("Scheduler", "Enabled", "d"), "d");
        EXPECT_FALSE(ini.Modified());
        // Nothing is pending, so neither this call nor the destructor at the end of the block may
        // create the file.
        ini.UpdateFile();
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(Files, ReleasingTheEngineWritesPendingChanges) {
    {
        // The block ends without UpdateFile, which leaves the write to the destructor.
        TBigIniFile ini(path);
        ini.WriteBool("Scheduler", "Enabled", false);
    }
    EXPECT_EQ(readBytes(path), "[Scheduler]\r\nEnabled=0\r\n\r\n");
}

TEST_F(Files, FlushRequestWritesAtOnce) {
    TBigIniFile ini(path);
    ini.WriteString("Scheduler", "Enabled", "1");
    // With section, key and value all empty, the call is a request to save now and adds nothing to
    // the document.
    ini.WriteString("", "", "");
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(readBytes(path), "[Scheduler]\r\nEnabled=1\r\n\r\n");
}

TEST_F(Files, SetFileNameWritesPendingChangesToTheOldFile) {
    const std::string other = folder.file("other.cfg");
    writeBytes(other, "[O]\r\nk=1\r\n");
    TBigIniFile ini(path);
    ini.WriteString("A", "k", "v");
    // The pending change has to reach the old file before the new one is loaded, or it would be
    // lost or end up under the wrong name.
    ini.SetFileName(other);
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(readBytes(path), "[A]\r\nk=v\r\n\r\n");
    // Nothing of "A" is carried over into the newly loaded document.
    EXPECT_EQ(sectionNames(ini), TStringList{"O"});
    EXPECT_EQ(ini.FileName(), other);
}

TEST_F(Files, SetFileNameClearsModifiedAfterMergingDuplicates) {
    writeBytes(path, "[A]\r\nk=1\r\n[a]\r\nk=2\r\n");
    TBigIniFile ini(path);
    // Dropping the second "[a]" while loading does not count as a change, so merely opening a file
    // does not rewrite it.
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(readBytes(path), "[A]\r\nk=1\r\n[a]\r\nk=2\r\n");
}

// Running as root, permission bits stop nothing, so the failures come from paths that cannot
// hold a file at all.
struct FailingPath {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* label;
    std::string relative;
};

void PrintTo(const FailingPath& path, std::ostream* out) {
    *out << path.label;
}

// Files already derives from Test, so the parameter comes from WithParamInterface. TestWithParam
// would bring in a second Test base.
class FailedWrite : public Files, public ::testing::WithParamInterface<FailingPath> {};

TEST_P(FailedWrite, KeepsTheOldFileAndModifiedAndReportsTheError) {
    // Present for every row, though only "ParentIsAFile" uses it as a folder.
    writeBytes(folder.file("blocker"), "a regular file\r\n");
    const std::string target = folder.file(GetParam().relative);
    TBigIniFile ini(target);
    ini.WriteString("A", "k", "v");
    EXPECT_THROW(ini.UpdateFile(), std::system_error);
    EXPECT_TRUE(ini.Modified());
    // A second attempt must fail in the same way. If the first had cleared Modified, this call
    // would do nothing and the change would be lost silently.
    EXPECT_THROW(ini.UpdateFile(), std::system_error);
    EXPECT_EQ(readBytes(folder.file("blocker")), "a regular file\r\n");
    EXPECT_EQ(ini.ReadString("A", "k", ""), "v");
}

// "." resolves to the temporary folder itself, so there the target is an existing directory.
INSTANTIATE_TEST_SUITE_P(Paths, FailedWrite,
                         ::testing::Values(FailingPath{"ParentIsAFile", "blocker/Zelk.cfg"},
                                           FailingPath{"MissingFolder", "no/such/folder/Zelk.cfg"},
                                           FailingPath{"TargetIsAFolder", "."}),
                         [](const ::testing::TestParamInfo<FailingPath>& info) {
                             return info.param.label;
                         });

TEST_F(Files, DestructorSwallowsAFailedWrite) {
    // The engine is destroyed inside the braces, with its change still pending and its folder
    // missing. Destructors are noexcept by default, so an escaping exception would end the whole
    // test program.
    EXPECT_NO_THROW({
        TBigIniFile ini(folder.file("missing/Zelk.cfg"));
        ini.WriteString("A", "k", "v");
    });
}

TEST_F(Files, SaveLeavesNoTemporaryFilesBehind) {
    TBigIniFile ini(path);
    ini.WriteString("A", "k", "v");
    ini.UpdateFile();
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++entries;
    // One entry means that the saved file stands alone in the folder.
    EXPECT_EQ(entries, 1);
}

// Files saved by some editors begin with a UTF-8 byte-order mark. Its first section must
// survive a save, and the saved file starts without the mark.
TEST_F(Files, ByteOrderMarkCostsNoSectionAndIsNotWrittenBack) {
    // If the mark stayed attached, the first line would not begin with "[", and "STARTUP" would
    // not be recognized as a section.
    writeBytes(path, "\xEF\xBB\xBF[STARTUP]\r\nCount=1\r\n1=/home/me/sync.sh\r\n\r\n"
                     "[Scheduler]\r\nEnabled=1\r\n");
    {
        TBigIniFile ini(path);
        ini.WriteBool("Scheduler", "Enabled", false);
        ini.UpdateFile();
    }
    EXPECT_EQ(readBytes(path), "[STARTUP]\r\nCount=1\r\n1=/home/me/sync.sh\r\n\r\n"
                               "[Scheduler]\r\nEnabled=0\r\n\r\n");
}

TEST_F(Files, FolderInPlaceOfTheFileReadsAsNoFile) {
    // A directory at the path counts as a missing file, so the constructor gives an empty document
    // instead of throwing.
    fs::create_directory(path);
    TBigIniFile ini(path);
    EXPECT_TRUE(sectionNames(ini).empty());
}

} // namespace
