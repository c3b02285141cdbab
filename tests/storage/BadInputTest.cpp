/*
 * Feeds malformed, odd and very large input to TBigIniFile and pins down what comes out. Tests put
 * their bytes into a TempDir through loadBytes, then query the loaded document by section and key.
 * The random and NUL inputs also go through expectStableRoundTrip, which saves the document and
 * loads it again. The folder is declared before the engine, so the engine, whose destructor writes
 * pending changes, is destroyed first.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TestSupport.h"

namespace {

using namespace std::string_literals;
using zelk::storage::test::loadBytes;
using zelk::storage::test::readBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::sectionNames;
using zelk::storage::test::TempDir;

TStringList documentOf(TBigIniFile& ini) {
    TStringList all;
    ini.ReadAll(all);
    return all;
}

// Whatever a file holds, the document written from it is its file form exactly and reads back
// as the same document.
void expectStableRoundTrip(const TempDir& folder, const std::string& bytes) {
    auto ini = loadBytes(folder, bytes);
    // Taken before the probe below, so the comparisons also show that adding and erasing a section
    // leaves no trace.
    const TStringList document = documentOf(*ini);
    // An unmodified document is not written. Adding and erasing a section sets Modified while the
    // text stays as it was, which forces a real save.
    ini->WriteString("zz-probe", "k", "v");
    ini->EraseSection("zz-probe");
    ASSERT_TRUE(ini->Modified());
    ini->UpdateFile();
    std::string joined;
    for (const auto& line : document)
        joined += line + "\r\n";
    EXPECT_EQ(readBytes(ini->FileName()), joined);
    TBigIniFile reloaded(ini->FileName());
    EXPECT_EQ(documentOf(reloaded), document);
}

class Junk : public ::testing::TestWithParam<unsigned> {};

// About half of the 65536 bytes come from the alphabet, the rest from the full byte range. The s
// suffix keeps the NUL in the alphabet, and what follows it, from being cut off.
TEST_P(Junk, RandomBytesLoadAndRoundTrip) {
    // The standard fixes the output of mt19937, so a failing seed gives the same bytes on every
    // run.
    std::mt19937 random(GetParam());
    // Bytes that matter to the parser turn up far more often than chance would have them.
    const std::string alphabet = "[]=;\r\n\x1A\0 \t\"'"s + "aZ\xC3\xA9\xFF";
    std::string bytes;
    for (int i = 0; i < 64 * 1024; ++i) {
        if (random() % 2 == 0)
            bytes += alphabet[random() % alphabet.size()];
        else
            bytes += static_cast<char>(random() % 256);
    }
    TempDir folder;
    expectStableRoundTrip(folder, bytes);
}

// Range leaves out its end, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, Junk, ::testing::Range(1u, 7u));

TEST(BadInput, EmptyFileIsAnEmptyDocument) {
    TempDir folder;
    auto ini = loadBytes(folder, "");
    EXPECT_TRUE(sectionNames(*ini).empty());
    EXPECT_TRUE(ini->ReadBool("Scheduler", "Enabled", true));
}

TEST(BadInput, NulBytesStayInsideLinesAndKeys) {
    TempDir folder;
    auto ini = loadBytes(folder, "[S\0x]\r\nk\0=v\0w\r\nk=plain\r\n"s);
    // "s\0X" finds "[S\0x]": letter case is ignored on both sides of the NUL.
    EXPECT_EQ(ini->ReadString("s\0X"s, "k\0"s, ""), "v\0w"s);
    // The first line's key is "k\0", not "k", so the search goes on to "k=plain".
    EXPECT_EQ(ini->ReadString("S\0x"s, "k", ""), "plain");
    // Would find a value if names were cut at the NUL.
    EXPECT_EQ(ini->ReadString("S", "k", "?"), "?");
    expectStableRoundTrip(folder, "[S\0x]\r\nk\0=v\0w\r\n"s);
}

TEST(BadInput, MegabyteLineReadsWhole) {
    TempDir folder;
    std::string value(1024 * 1024, 'v');
    // The key ends at the first "=", so this later one must stay in the value.
    value[500000] = '=';
    auto ini = loadBytes(folder, "[S]\r\nk=" + value + "\r\nafter=1\r\n");
    EXPECT_EQ(ini->ReadString("S", "k", ""), value);
    // Shows that parsing picks up correctly at the line after the long one.
    EXPECT_EQ(ini->ReadString("S", "after", ""), "1");
}

TEST(BadInput, TenThousandSectionsAllReachable) {
    TempDir folder;
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "[Section " + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    auto ini = loadBytes(folder, text);
    EXPECT_EQ(sectionNames(*ini).size(), 10000u);
    // Steps of 7 from 9999 down to 3 give 1429 lookups. The upper-case names need case folding,
    // and the default -1 cannot be mistaken for a stored number.
    for (int i = 9999; i >= 0; i -= 7)
        ASSERT_EQ(ini->ReadInteger("SECTION " + std::to_string(i), "K", -1), i);
}

TEST(BadInput, CrOnlyFileReadsLineByLine) {
    TempDir folder;
    // A lone CR ends a line, so "\r\r" is a line end followed by an empty line.
    auto ini = loadBytes(folder, "[Scheduler]\rEnabled=0\rLastWeek=7\r\r[DAILY]\rCount=1\r1=x\r");
    EXPECT_FALSE(ini->ReadBool("Scheduler", "Enabled", true));
    EXPECT_EQ(ini->ReadInteger("Scheduler", "LastWeek", 0), 7);
    TStringList tasks;
    ini->ReadNumberedList("DAILY", tasks, "");
    EXPECT_EQ(tasks, TStringList{"x"});
}

TEST(BadInput, ValuesThatAreNoNumbersFallBack) {
    TempDir folder;
    auto ini = loadBytes(folder, "[Scheduler]\r\nEnabled=yes\r\nLastWeek=99999999999\r\n"
                                 "LastMonth=\r\nLastYear=2024x\r\n"
                                 "[DAILY]\r\nCount=2\r\n2=only\r\n");
    // "yes" is not a number, so the default decides: true here, false on the next line.
    EXPECT_TRUE(ini->ReadBool("Scheduler", "Enabled", true));
    EXPECT_FALSE(ini->ReadBool("Scheduler", "Enabled", false));
    // Too many digits wrap to 32 bits instead of falling back: 99999999999 - 23 * 4294967296 =
    // 1215752191.
    EXPECT_EQ(ini->ReadInteger("Scheduler", "LastWeek", 1), 1215752191);
    EXPECT_EQ(ini->ReadInteger("Scheduler", "LastMonth", 3), 3);
    EXPECT_EQ(ini->ReadInteger("Scheduler", "LastYear", 2000), 2000);
    TStringList tasks;
    ini->ReadNumberedList("DAILY", tasks, "");
    // Count=2 sets the length. Entry 1 is missing and takes the default "", so entry 2 keeps its
    // position.
    EXPECT_EQ(tasks, (TStringList{"", "only"}));
}

TEST(BadInput, DuplicateSectionsLeaveTheFirstAndDisappearOnTheNextSave) {
    TempDir folder;
    auto ini = loadBytes(folder, "[DAILY]\r\nCount=1\r\n1=a\r\n[Daily]\r\nCount=1\r\n1=b\r\n");
    TStringList tasks;
    ini->ReadNumberedList("daily", tasks, "");
    EXPECT_EQ(tasks, TStringList{"a"});
    // Loading duplicates does not mark the document as changed, so an unrelated write is needed to
    // trigger the save that drops the second section.
    ini->WriteString("Scheduler", "Enabled", "1");
    ini->UpdateFile();
    EXPECT_EQ(readBytes(ini->FileName()),
              "[DAILY]\r\nCount=1\r\n1=a\r\n\r\n[Scheduler]\r\nEnabled=1\r\n\r\n");
}

TEST(BadInput, InvalidUtf8NamesMatchByteForByte) {
    TempDir folder;
    auto ini = loadBytes(folder, "[\xFF\xFE]\r\n\xC3=1\r\n\xC3\xA9=2\r\n[Name\xFF]\r\nk=3\r\n");
    EXPECT_EQ(ini->ReadString("\xFF\xFE", "\xC3", ""), "1");
    EXPECT_EQ(ini->ReadString("\xFF\xFE", "\xC3\xA9", ""), "2");
    // É finds é although the section name is not UTF-8: the key is judged on its own.
    EXPECT_EQ(ini->ReadString("\xFF\xFE", "\xC3\x89", ""), "2");
    // A name that is not UTF-8 still matches across the case of its ASCII letters.
    EXPECT_EQ(ini->ReadString("NAME\xFF", "K", ""), "3");
    EXPECT_EQ(ini->ReadString("\xFE\xFF", "\xC3", "?"), "?");
}

} // namespace
