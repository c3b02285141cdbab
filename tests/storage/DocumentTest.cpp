/*
 * Exercises the document in memory: lookups, listings, writes and deletions, and when each of them
 * sets Modified. The Document fixture loads one small text for each test, and the tests then
 * compare names, lines or the full ReadAll text with what they expect. A section can exist in
 * memory without lines, and then ReadSections lists it but ReadAll leaves it out. The last test
 * runs an engine that has no file name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace {

using zelk::storage::test::loadBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::sectionNames;
using zelk::storage::test::TempDir;

class Document : public ::testing::Test {
protected:
    // Must stay above ini: members are initialized in this order, and loadBytes needs the folder.
    TempDir folder;
    std::unique_ptr<TBigIniFile> ini = loadBytes(folder, "[Scheduler]\r\n"
                                                         "Enabled=1\r\n"
                                                         "Empty=\r\n"
                                                         "Path=C:\\a=b\r\n"
                                                         "no equals sign\r\n"
                                                         "Count = 3\r\n"
                                                         "\r\n"
                                                         "[DAILY]\r\n"
                                                         "Count=0\r\n");
};

TEST_F(Document, ReadsValuesByNameIgnoringCase) {
    EXPECT_EQ(ini->ReadString("scheduler", "ENABLED", "?"), "1");
    // The value begins after the first "=", so a later one is part of it.
    EXPECT_EQ(ini->ReadString("Scheduler", "Path", "?"), "C:\\a=b");
    EXPECT_EQ(ini->ReadString("Scheduler", "Empty", "?"), "");
    EXPECT_EQ(ini->ReadString("Scheduler", "Missing", "?"), "?");
    EXPECT_EQ(ini->ReadString("Missing", "Enabled", "?"), "?");
    // A line without "=" cannot be reached by its text, since it has no key.
    EXPECT_EQ(ini->ReadString("Scheduler", "no equals sign", "?"), "?");
    // Blanks around "=" belong to the key and the value.
    EXPECT_EQ(ini->ReadString("Scheduler", "Count", "?"), "?");
    EXPECT_EQ(ini->ReadString("Scheduler", "Count ", "?"), " 3");
    EXPECT_FALSE(ini->Modified());
}

TEST_F(Document, ListsSectionsKeysAndLines) {
    TStringList keys{"kept"};
    ini->ReadSection("SCHEDULER", keys);
    // The result is appended to the list. The line without "=" contributes an empty name, and the
    // blank line before "[DAILY]" contributes nothing.
    EXPECT_EQ(keys, (TStringList{"kept", "Enabled", "Empty", "Path", "", "Count "}));

    TStringList lines{"kept"};
    ini->ReadSectionValues("daily", lines);
    EXPECT_EQ(lines, (TStringList{"kept", "Count=0"}));

    // Unlike the two calls above, ReadSections replaces what the list held.
    TStringList names{"replaced"};
    ini->ReadSections(names);
    EXPECT_EQ(names, (TStringList{"Scheduler", "DAILY"}));

    TStringList untouched{"kept"};
    ini->ReadSection("Missing", untouched);
    ini->ReadSectionValues("Missing", untouched);
    EXPECT_EQ(untouched, TStringList{"kept"});
}

TEST_F(Document, WritesReplaceInPlaceOrAppendAndMarkOnlyRealChanges) {
    // Writing the text that is already there leaves Modified clear, so no save follows.
    ini->WriteString("Scheduler", "Enabled", "1");
    EXPECT_FALSE(ini->Modified());

    ini->WriteString("SCHEDULER", "Enabled", "0");
    EXPECT_TRUE(ini->Modified());
    ini->UpdateFile();
    EXPECT_FALSE(ini->Modified());

    // A key written with other letter case replaces the line and counts as a change.
    ini->WriteString("Scheduler", "ENABLED", "0");
    EXPECT_TRUE(ini->Modified());
    ini->UpdateFile();

    // An unknown key goes after the last line of its section.
    ini->WriteString("Scheduler", "New", "x");
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(sectionLines(*ini, "Scheduler"),
              (TStringList{"ENABLED=0", "Empty=", "Path=C:\\a=b", "no equals sign", "Count = 3",
                           "New=x"}));
}

TEST_F(Document, ValueDifferingOnlyInCaseIsAChange) {
    // Keys ignore letter case but values do not, so "C:" to "c:" has to be saved.
    ini->WriteString("Scheduler", "Path", "c:\\a=b");
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(ini->ReadString("Scheduler", "Path", ""), "c:\\a=b");
}

TEST_F(Document, WriteIntoMissingSectionCreatesItAtTheEnd) {
    // New sections are added at the end, not sorted in: "A" comes after "DAILY".
    ini->WriteString("A", "k", "v");
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Scheduler", "DAILY", "A"}));
    EXPECT_EQ(sectionLines(*ini, "A"), TStringList{"k=v"});
}

TEST_F(Document, EmptyKeyErasesTheSection) {
    // An empty key turns the write into an erase of the whole section, found here ignoring case,
    // and the value plays no part.
    ini->WriteString("daily", "", "ignored");
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(sectionNames(*ini), TStringList{"Scheduler"});
}

TEST_F(Document, EraseAndDeleteOfMissingThingsChangeNothing) {
    ini->EraseSection("Missing");
    ini->DeleteKey("Scheduler", "Missing");
    EXPECT_FALSE(ini->Modified());
    // Five lines: the blank line that ends the section is not counted among them.
    EXPECT_EQ(sectionLines(*ini, "Scheduler").size(), 5u);
}

TEST_F(Document, DeleteKeyOfMissingSectionCreatesItEmptyWithoutAChange) {
    // The call leaves an empty section behind even though there is no key to delete. Modified
    // stays clear because the text of the document is the same with or without it.
    ini->DeleteKey("Fresh", "k");
    EXPECT_FALSE(ini->Modified());
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Scheduler", "DAILY", "Fresh"}));
    TStringList all;
    ini->ReadAll(all);
    EXPECT_EQ(std::count(all.begin(), all.end(), "[Fresh]"), 0);
}

TEST_F(Document, DeleteKeyRemovesTheFirstMatchingLine) {
    // The key matches "Empty=" ignoring case, and the whole line goes, not just its value.
    ini->DeleteKey("Scheduler", "empty");
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(sectionLines(*ini, "Scheduler"),
              (TStringList{"Enabled=1", "Path=C:\\a=b", "no equals sign", "Count = 3"}));
}

TEST_F(Document, SectionWithAllLinesDeletedStaysInMemoryButLeavesTheText) {
    ini->DeleteKey("DAILY", "Count");
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Scheduler", "DAILY"}));
    TStringList all{"kept"};
    ini->ReadAll(all);
    // The closing "" is the blank line that follows each written section. "[DAILY]" has no lines
    // left and is missing together with its blank line.
    EXPECT_EQ(all, (TStringList{"kept", "[Scheduler]", "Enabled=1", "Empty=", "Path=C:\\a=b",
                                "no equals sign", "Count = 3", ""}));
}

TEST_F(Document, ClearEmptiesTheDocumentButKeepsModified) {
    // Sets Modified first, so that the check below can tell whether Clear resets it.
    ini->WriteString("Scheduler", "Enabled", "0");
    ini->Clear();
    EXPECT_TRUE(sectionNames(*ini).empty());
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(ini->ReadString("Scheduler", "Enabled", "?"), "?");
}

TEST(DocumentWithoutFile, UpdateFileClearsModifiedAndWritesNothing) {
    TempDir folder;
    const auto before = std::filesystem::current_path();
    // A file created by mistake under a relative name would land in this folder, where the last
    // check finds it.
    std::filesystem::current_path(folder.path());
    {
        // The inner block destroys the engine while the folder is still current, so a write from
        // the destructor would be noticed too.
        TBigIniFile ini("");
        ini.WriteString("A", "k", "v");
        EXPECT_TRUE(ini.Modified());
        ini.UpdateFile();
        EXPECT_FALSE(ini.Modified());
        // Three empty strings ask for an immediate save, which must also write nothing without a
        // file name.
        ini.WriteString("", "", "");
    }
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
