/*
 * Reads and writes lists stored as a Count line plus keys 1, 2, 3 and so on, and splits delimited
 * text into fields. Reading goes by number up to Count and puts a default in for missing keys,
 * with a limit on how many defaults are added. Writing removes the numbered keys up to the old
 * Count, then stores the new ones, and sets Modified if the section ends up different in text or
 * order. Many tests therefore compare the exact line order, which shows whether a key was replaced
 * in place or appended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "TestSupport.h"

namespace {

using zelk::storage::test::loadBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::TempDir;

class NumberedList : public ::testing::Test {
protected:
    std::unique_ptr<TBigIniFile> load(const std::string& bytes) { return loadBytes(folder, bytes); }
    // The list is taken by value and passed on as it is, so a test can hand in entries and see
    // that reading appends to them.
    TStringList read(TBigIniFile& ini, const std::string& section, TStringList list = {}) {
        ini.ReadNumberedList(section, list, "<none>");
        return list;
    }
    TempDir folder;
};

TEST_F(NumberedList, ReadsCountEntriesWithTheDefaultForGaps) {
    // Key 2 is missing and gets the default, and key 4 lies above Count and is ignored. The order
    // of the lines in the file does not matter.
    auto ini = load("[L]\r\n3=c\r\nCount=3\r\n1=a\r\n4=stale\r\n");
    EXPECT_EQ(read(*ini, "l"), (TStringList{"a", "<none>", "c"}));
    EXPECT_EQ(read(*ini, "L", {"kept"}), (TStringList{"kept", "a", "<none>", "c"}));
}

TEST_F(NumberedList, ReadsNothingWithoutAUsableCount) {
    // In the last section the key is "Count " with a blank, because the loader does not trim by
    // default, so it does not match Count.
    auto ini = load("[Word]\r\nCount=three\r\n1=a\r\n"
                    "[Negative]\r\nCount=-2\r\n1=a\r\n"
                    "[Zero]\r\nCount=0\r\n1=a\r\n"
                    "[NoCount]\r\n1=a\r\n"
                    "[Blanks]\r\nCount = 1\r\n1=a\r\n");
    for (const std::string section : {"Word", "Negative", "Zero", "NoCount", "Blanks", "Missing"})
        EXPECT_EQ(read(*ini, section, {"kept"}), TStringList{"kept"}) << section;
}

// A hand-edited Count in the billions must neither exhaust memory nor take minutes.
TEST_F(NumberedList, HugeCountStopsSoonAfterTheLastEntryPresent) {
    // The first Count does not fit in 32 bits and still acts as a very large count, not as an
    // unusable one.
    auto ini = load("[Typo]\r\nCount=99999999999\r\n1=a\r\n2=b\r\n3=c\r\n"
                    "[Far]\r\nCount=1000\r\n1000=last\r\n"
                    "[Gaps]\r\nCount=5\r\n1=a\r\n");
    const TStringList typo = read(*ini, "Typo");
    // Three entries present plus 65536 defaults, after which filling stops.
    ASSERT_EQ(typo.size(), 3u + 65536u);
    EXPECT_EQ(TStringList(typo.begin(), typo.begin() + 4), (TStringList{"a", "b", "c", "<none>"}));
    EXPECT_EQ(typo.back(), "<none>");
    const TStringList far = read(*ini, "Far");
    ASSERT_EQ(far.size(), 1000u);
    EXPECT_EQ(far.front(), "<none>");
    EXPECT_EQ(far.back(), "last");
    EXPECT_EQ(read(*ini, "Gaps"), (TStringList{"a", "<none>", "<none>", "<none>", "<none>"}));
}

// entries is the length of the whole result with defaults, while present leaves the defaults out.
struct CountCase {
    const char* label;
    std::string section; // the lines after the header
    std::size_t entries;
    TStringList present; // the entries other than the default, in order
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.label;
}

std::string numbered(std::int64_t number, const std::string& value) {
    return std::to_string(number) + "=" + value + "\r\n";
}

// The default stands in for at most kMostFilledEntries missing keys in all, wherever they are;
// every entry present is read, and a Count at the top of the integer range does not overflow.
class CountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTable, FillsBoundedGapsAndKeepsEveryEntryPresent) {
    TempDir folder;
    auto ini = loadBytes(folder, "[L]\r\n" + GetParam().section);
    TStringList list;
    ini->ReadNumberedList("L", list, "<none>");
    ASSERT_EQ(list.size(), GetParam().entries);
    TStringList present;
    std::copy_if(list.begin(), list.end(), std::back_inserter(present),
                 [](const std::string& entry) { return entry != "<none>"; });
    EXPECT_EQ(present, GetParam().present);
}

// The rows use this in braces to set a std::size_t, which compiles because it is a constant whose
// value fits. Some rows also spell out 65536 and its neighbours as text, so a new limit means
// changing those as well.
constexpr std::int64_t kBound = TBigIniFile::kMostFilledEntries;
constexpr std::int64_t kTop = 2147483647;

// The limit counts missing keys, not entries. With Count=65538 and the last key present, 65537
// keys are missing, one too many, so the result has 65536 defaults plus one entry. In
// GapsShareTheBound the five keys present come on top of one shared allowance, which gives 65541
// entries. It is spent on key 2 and then on 4 to 65538, so the wide gaps further on get nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CountTable,
    ::testing::Values(
        CountCase{"Zero", "Count=0\r\n1=a\r\n", 0, {}},
        CountCase{"One", "Count=1\r\n1=a\r\n", 1, {"a"}},
        CountCase{"OneMissing", "Count=1\r\n", 1, {}},
        CountCase{"Negative", "Count=-1\r\n1=a\r\n", 0, {}},
        CountCase{"MostNegative", "Count=-2147483648\r\n1=a\r\n", 0, {}},
        CountCase{"BoundAllMissing", "Count=65536\r\n", kBound, {}},
        CountCase{"BoundLastPresent", "Count=65536\r\n" + numbered(kBound, "z"), kBound, {"z"}},
        CountCase{"AboveBoundEveryGapFilled",
                  "Count=65537\r\n" + numbered(kBound + 1, "z"),
                  kBound + 1,
                  {"z"}},
        CountCase{"AboveBoundAllMissing", "Count=65537\r\n", kBound, {}},
        CountCase{
            "OneGapTooMany", "Count=65538\r\n" + numbered(kBound + 2, "z"), kBound + 1, {"z"}},
        CountCase{"FarKeyPresent", "Count=3000000\r\n" + numbered(3000000, "x"), kBound + 1, {"x"}},
        CountCase{"TopWithFirstAndLast",
                  "Count=2147483647\r\n" + numbered(1, "a") + numbered(kTop, "z"),
                  kBound + 2,
                  {"a", "z"}},
        CountCase{"TopAllMissing", "Count=2147483647\r\n", kBound, {}},
        CountCase{"GapsShareTheBound",
                  "Count=2147483647\r\n" + numbered(kTop, "z") + numbered(1, "a") +
                      numbered(3, "c") + numbered(1000000, "m") + numbered(1000001, "n"),
                  kBound + 5,
                  {"a", "c", "m", "n", "z"}},
        CountCase{
            "KeysAboveCountIgnored", "Count=100000\r\n" + numbered(100001, "late"), kBound, {}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.label; });

// The missing entries filled in come first in key order, so ordinary gaps near the start keep
// their places.
TEST_F(NumberedList, FilledEntriesAreTheFirstMissingNumbers) {
    auto ini = load("[L]\r\nCount=2000000000\r\n1=a\r\n3=c\r\n1999999999=y\r\n");
    const TStringList list = read(*ini, "L");
    ASSERT_EQ(list.size(), 3u + 65536u);
    EXPECT_EQ(TStringList(list.begin(), list.begin() + 4),
              (TStringList{"a", "<none>", "c", "<none>"}));
    // The defaults went to key 2 and to keys 4 to 65538. From there on an entry's place in the
    // list no longer matches its number, and y follows directly.
    EXPECT_EQ(list[list.size() - 2], "<none>");
    EXPECT_EQ(list.back(), "y");
}

TEST_F(NumberedList, HugeOldCountDeletesEveryNumberedKeyUpToIt) {
    auto ini = load("[L]\r\nCount=2000000000\r\n1=a\r\n2=b\r\n7=x\r\n01=kept\r\n");
    ini->WriteNumberedList("L", {"z"});
    // Keys 1, 2 and 7 lie within the old Count and go. "01" is not how the number 1 is written, so
    // it counts as an ordinary key and stays.
    EXPECT_EQ(sectionLines(*ini, "L"), (TStringList{"Count=1", "01=kept", "1=z"}));
}

TEST_F(NumberedList, WritingBackWhatWasReadChangesNothing) {
    auto ini = load("[L]\r\nCount=2\r\n1=a=b\r\n2=c\r\n");
    // The value of key 1 is "a=b", since the first '=' ends the key, and it must come back whole.
    ini->WriteNumberedList("L", read(*ini, "L"));
    EXPECT_FALSE(ini->Modified());
    EXPECT_EQ(sectionLines(*ini, "L"), (TStringList{"Count=2", "1=a=b", "2=c"}));
}

TEST_F(NumberedList, ShrinkingDeletesKeysUpToTheOldCountOnly) {
    auto ini = load("[L]\r\nCount=3\r\n1=a\r\n2=b\r\n3=c\r\n5=stale\r\nOther=x\r\n");
    ini->WriteNumberedList("L", {"a", "b"});
    EXPECT_TRUE(ini->Modified());
    // Keys 1 to 3 are deleted first and the new 1 and 2 are then appended, which puts them behind
    // the lines that stayed. Key 5 was above the old Count and is left alone.
    EXPECT_EQ(sectionLines(*ini, "L"),
              (TStringList{"Count=2", "5=stale", "Other=x", "1=a", "2=b"}));
    ini->WriteNumberedList("L", {});
    EXPECT_EQ(sectionLines(*ini, "L"), (TStringList{"Count=0", "5=stale", "Other=x"}));
}

TEST_F(NumberedList, EmptyListLeavesOnlyCountZero) {
    auto ini = load("[L]\r\nCount=2\r\n1=a\r\n2=b\r\n");
    ini->WriteNumberedList("L", {});
    EXPECT_EQ(sectionLines(*ini, "L"), TStringList{"Count=0"});
}

TEST_F(NumberedList, StaleKeyAboveTheOldCountIsReplacedInPlace) {
    auto ini = load("[L]\r\nCount=1\r\n1=a\r\n3=old\r\n");
    ini->WriteNumberedList("L", {"a", "b", "c"});
    // The old Count covers key 1 alone, so 3 is not deleted and takes its new value where it
    // stands, while 1 and 2 go to the end.
    EXPECT_EQ(sectionLines(*ini, "L"), (TStringList{"Count=3", "3=c", "1=a", "2=b"}));
    EXPECT_EQ(read(*ini, "L"), (TStringList{"a", "b", "c"}));
}

TEST_F(NumberedList, MissingSectionIsCreatedWithCountFirst) {
    auto ini = load("");
    ini->WriteNumberedList("DAILY", {"x", "y"});
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(sectionLines(*ini, "DAILY"), (TStringList{"Count=2", "1=x", "2=y"}));
}

TEST_F(NumberedList, CaseChangeOfOneEntryIsAChange) {
    auto ini = load("[L]\r\nCount=2\r\n1=a\r\n2=b\r\n");
    // Keys are matched without regard to case, but values are compared exactly.
    ini->WriteNumberedList("L", {"a", "B"});
    EXPECT_TRUE(ini->Modified());
}

TEST_F(NumberedList, ReorderedSectionCountsAsChangedOnce) {
    auto ini = load("[L]\r\n1=a\r\n2=b\r\nCount=2\r\n");
    ini->WriteNumberedList("L", {"a", "b"});
    // The entries are the same, but deleting and appending them moves Count to the front, and a
    // different order counts as a change.
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(sectionLines(*ini, "L"), (TStringList{"Count=2", "1=a", "2=b"}));
    // Saving clears Modified. The second write then finds the section already in the order it
    // produces, so the flag stays off.
    ini->UpdateFile();
    ini->WriteNumberedList("L", {"a", "b"});
    EXPECT_FALSE(ini->Modified());
}

TEST_F(NumberedList, ModifiedAlreadySetStaysSet) {
    auto ini = load("[L]\r\nCount=1\r\n1=a\r\n");
    ini->WriteString("Other", "k", "v");
    // This write changes nothing, yet it must not clear the flag that the unsaved line in Other
    // has set.
    ini->WriteNumberedList("L", {"a"});
    EXPECT_TRUE(ini->Modified());
}

TEST_F(NumberedList, UnchangedListNeverRewritesTheFile) {
    const std::string path = folder.file("watch.cfg");
    zelk::storage::test::writeBytes(path, "[FileWatch]\nCount=1\n1=a|-1|b|||||\n");
    // The time stamp is taken before the engine opens the file, so a save in any of the three
    // rounds would have to keep it unchanged to pass.
    const auto stamp = std::filesystem::last_write_time(path);
    TBigIniFile ini(path);
    for (int tick = 0; tick < 3; ++tick) {
        ini.WriteNumberedList("FileWatch", read(ini, "FileWatch"));
        ini.UpdateFile();
    }
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
    EXPECT_EQ(zelk::storage::test::readBytes(path), "[FileWatch]\nCount=1\n1=a|-1|b|||||\n");
}

TEST_F(NumberedList, LargeListsRoundTrip) {
    auto ini = load("");
    TStringList list;
    for (int i = 0; i < 5000; ++i)
        list.push_back("/data/file" + std::to_string(i));
    ini->WriteNumberedList("Big", list);
    EXPECT_EQ(read(*ini, "Big"), list);
    // Saving here makes the later Modified check speak for the second write alone.
    ini->UpdateFile();
    list.resize(2500);
    list[7] = "changed";
    ini->WriteNumberedList("Big", list);
    EXPECT_TRUE(ini->Modified());
    EXPECT_EQ(read(*ini, "Big"), list);
    // 2500 entries and the Count line, so keys 2501 to 5000 are gone.
    EXPECT_EQ(sectionLines(*ini, "Big").size(), 2501u);
}

struct SplitCase {
    std::string text;
    TStringList fields;
};

// The quotes make an empty text visible in a failure message.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class SplitFieldsTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTable, CutsAtEveryDelimiterAndDropsAnEmptyLastField) {
    // The old content must be gone afterwards, since SplitFields replaces the target and does not
    // append to it.
    TStringList target{"old", "content"};
    SplitFields(target, GetParam().text, '|');
    EXPECT_EQ(target, GetParam().fields) << "text: " << GetParam().text;
}

// One empty field at the very end is dropped, not all of them: "a||" gives "a" and "", and "|"
// gives a single empty field. In the last row five delimiters follow the third field, the first of
// which ends it. The other four each close an empty field and the rest is dropped, which makes
// seven.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitFieldsTable,
    ::testing::Values(SplitCase{"a|b", {"a", "b"}}, SplitCase{"a||b", {"a", "", "b"}},
                      SplitCase{"|a", {"", "a"}}, SplitCase{"a|", {"a"}},
                      SplitCase{"a||", {"a", ""}}, SplitCase{"abc", {"abc"}}, SplitCase{"|", {""}},
                      SplitCase{"", {}}, SplitCase{"||", {"", ""}},
                      SplitCase{
                          "C:\\data\\in.csv|-1|C:\\jobs\\import.bat|||||",
                          {"C:\\data\\in.csv", "-1", "C:\\jobs\\import.bat", "", "", "", ""}}));

TEST(SplitFields, OtherDelimiters) {
    TStringList target;
    // With a comma as delimiter the bar is ordinary text, and the comma at the end adds no field.
    SplitFields(target, "a,b|c,", ',');
    EXPECT_EQ(target, (TStringList{"a", "b|c"}));
}

} // namespace
