/*
 * Draws the border between text the engine must refuse and text it must store. The refused cases
 * snapshot the document, attempt a write, expect EUnstorableText and compare the document with the
 * snapshot. The storable cases write, save with UpdateFile and read back through a second engine,
 * so they test the file and not just memory. Both sides rest on one rule: a stored key=value line
 * must read back as the same section, key and value.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TestSupport.h"

namespace {

using zelk::storage::test::loadBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::sectionNames;
using zelk::storage::test::TempDir;

const std::string kStored = "[DAILY]\r\nCount=1\r\n1=/home/me/report.sh\r\n";

// The whole document as lines, so that one comparison finds a change in any section.
TStringList documentOf(TBigIniFile& ini) {
    TStringList all;
    ini.ReadAll(all);
    return all;
}

struct RefusedCase {
    const char* label;
    std::string section;
    std::string key;
    std::string value;
    std::string named; // what the message must name
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.label;
}

// Text that would read back as other lines, keys or sections is refused whole: nothing in the
// document changes, no section is created, and Modified keeps its value.
class RefusedWrite : public ::testing::TestWithParam<RefusedCase> {
protected:
    // The snapshots are taken before the attempt. ADD_FAILURE does not leave the function, so the
    // comparisons still run and show what an accepted write changed.
    void expectRefusedLeavingAllAsItWas(TBigIniFile& ini) {
        const TStringList document = documentOf(ini);
        const TStringList sections = sectionNames(ini);
        const bool modified = ini.Modified();
        const RefusedCase& c = GetParam();
        try {
            ini.WriteString(c.section, c.key, c.value);
            ADD_FAILURE() << "written";
        } catch (const EUnstorableText& error) {
            // Only a part of the message is compared. A value with both CR and LF, as in
            // ValueMakingASection, is expected to be reported for the CR, which comes first.
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        EXPECT_EQ(documentOf(ini), document);
        EXPECT_EQ(sectionNames(ini), sections);
        EXPECT_EQ(ini.Modified(), modified);
    }
    // As a fixture member the folder is new for each case and outlives the engine, which is local
    // to the test body.
    TempDir folder;
};

TEST_P(RefusedWrite, ChangesNothing) {
    auto ini = loadBytes(folder, kStored);
    expectRefusedLeavingAllAsItWas(*ini);
    // The second attempt meets a document that holds an accepted but unsaved write; a refusal must
    // not undo that write or alter Modified.
    ini->WriteString("Scheduler", "Enabled", "1");
    expectRefusedLeavingAllAsItWas(*ini);
}

// KeyWithEquals would be stored as a=b=v and read back as key a with value b=v. In LineLikeAHeader
// neither part is wrong alone, but joined they give [STARTUP=x], which starts and ends like a
// header. So the check has to look at the finished line as well as at its parts.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedWrite,
    ::testing::Values(RefusedCase{"ValueWithLf", "DAILY", "1", "/tmp/a\nb", "line feed (LF)"},
                      RefusedCase{"ValueWithCr", "DAILY", "1", "/tmp/a\r", "carriage return (CR)"},
                      RefusedCase{"ValueMakingASection", "DAILY", "1",
                                  "/tmp/x\r\n[STARTUP]\r\nCount=1\r\n1=/tmp/evil.sh",
                                  "carriage return (CR)"},
                      RefusedCase{"ExistingKeyGetsLf", "DAILY", "1", "\n", "line feed (LF)"},
                      RefusedCase{"KeyWithEquals", "DAILY", "a=b", "v", "\"=\""},
                      RefusedCase{"KeyWithLf", "DAILY", "a\nb", "v", "line feed (LF)"},
                      RefusedCase{"KeyWithCr", "New", "\ra", "v", "carriage return (CR)"},
                      RefusedCase{"SectionWithLf", "A\nB", "k", "v", "line feed (LF)"},
                      RefusedCase{"SectionWithCr", "DAILY\r", "k", "v", "carriage return (CR)"},
                      RefusedCase{"LineLikeAHeader", "DAILY", "[STARTUP", "x]", "section header"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.label; });

// The typed writes and the list write go through the same check.
TEST(RefusedWrite, TypedWritesAreRefusedToo) {
    TempDir folder;
    auto ini = loadBytes(folder, kStored);
    // The values are made from a bool or a number, so the fault lies in the section name or the
    // key.
    EXPECT_THROW(ini->WriteBool("Sched\nuler", "Enabled", true), EUnstorableText);
    EXPECT_THROW(ini->WriteInteger("Scheduler", "Last=Week", 3), EUnstorableText);
    EXPECT_THROW(ini->WriteColor("Scheduler", "Colour\r", 0), EUnstorableText);
    // Scheduler is a valid name, yet it must not appear: a refused key may not leave an empty
    // section behind.
    EXPECT_EQ(sectionNames(*ini), TStringList{"DAILY"});
    EXPECT_FALSE(ini->Modified());
}

// A file name holding line breaks, chosen as a DAILY task, would turn another file into a
// STARTUP task at the next load. The whole list is refused before any entry is touched.
TEST(RefusedWrite, ListWithOneBadEntryLeavesTheListAndTheFileAsTheyWere) {
    TempDir folder;
    const std::string path = folder.file("Zelk.cfg");
    zelk::storage::test::writeBytes(path, kStored);
    {
        TBigIniFile ini(path);
        // Stored as it is, the second entry would end DAILY after 2=/tmp/x and open STARTUP, and
        // 3=/home/me/b.sh would then belong to STARTUP too.
        const TStringList list{"/home/me/a.sh", "/tmp/x\r\n[STARTUP]\r\nCount=1\r\n1=/tmp/evil.sh",
                               "/home/me/b.sh"};
        EXPECT_THROW(ini.WriteNumberedList("DAILY", list), EUnstorableText);
        // An empty list has no entry to refuse, so the section name alone must cause the error.
        EXPECT_THROW(ini.WriteNumberedList("NEW\n", {}), EUnstorableText);
        EXPECT_EQ(sectionLines(ini, "DAILY"), (TStringList{"Count=1", "1=/home/me/report.sh"}));
        EXPECT_EQ(sectionNames(ini), TStringList{"DAILY"});
        EXPECT_FALSE(ini.Modified());
        // A valid write and a save follow, so anything left over from the refused lists would
        // reach the file and show up in the reloaded section names.
        ini.WriteString("Scheduler", "Enabled", "1");
        ini.UpdateFile();
    }
    TBigIniFile reloaded(path);
    EXPECT_EQ(sectionNames(reloaded), (TStringList{"DAILY", "Scheduler"}));
}

struct StoredCase {
    const char* label;
    std::string section;
    std::string key;
    std::string value;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.label;
}

// Text that only looks odd is stored, and reads back from the file exactly as written.
class OddButStorable : public ::testing::TestWithParam<StoredCase> {};

TEST_P(OddButStorable, ReadsBackFromTheFile) {
    TempDir folder;
    const std::string path = folder.file("Zelk.cfg");
    const StoredCase& c = GetParam();
    {
        // The file does not exist yet, so after the reload the written section must be the only
        // one.
        TBigIniFile ini(path);
        ini.WriteString(c.section, c.key, c.value);
        ini.UpdateFile();
    }
    TBigIniFile reloaded(path);
    EXPECT_EQ(sectionNames(reloaded), TStringList{c.section});
    // The default differs from all the table's values, so a lost key is not mistaken for an empty
    // value.
    EXPECT_EQ(reloaded.ReadString(c.section, c.key, "<missing>"), c.value);
}

// A line is a header only with both brackets in place: [k=v lacks the last one and k]=[v] the
// first. The section [a]b] is written as [[a]b]] and loses just the outer pair when read.
INSTANTIATE_TEST_SUITE_P(
    Table, OddButStorable,
    ::testing::Values(StoredCase{"EqualsInValue", "S", "k", "a=b=c"},
                      StoredCase{"BracketsInValue", "S", "k", "[x]"},
                      StoredCase{"KeyOpeningABracket", "S", "[k", "v"},
                      StoredCase{"KeyClosingABracket", "S", "k]", "[v]"},
                      StoredCase{"OpeningKeyEmptyValue", "S", "[k", ""},
                      StoredCase{"BracketsInSectionName", "[a]b]", "k", "v"},
                      StoredCase{"TabsAndBlanks", " S\t", "\tk ", " v\t"},
                      StoredCase{"PipesAndQuotes", "FileWatch", "1", "/a|\"b\"|'c'$;"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.label; });

} // namespace
