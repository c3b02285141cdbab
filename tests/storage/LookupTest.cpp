/*
 * Checks where a search for a section name starts, where it ends and what it remembers. Both the
 * engine's hint and the list's LastIndex name the place where the next search begins, after which
 * it wraps round to the front. They differ on a miss: the hint moves, LastIndex stays. The
 * parameterised tests run with 4 and with 40 sections and expect the same results from both sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "SectionList.h"
#include "TestSupport.h"

namespace {

using zelk::storage::test::TempDir;

std::string nameOf(int i) {
    return "Section" + std::to_string(i);
}

// Lookups behave alike whether the list is scanned or answered by its name index.
class SectionHint : public ::testing::TestWithParam<int> {
protected:
    // Section i stores k=i, so the value read tells which section answered.
    void SetUp() override {
        std::string text;
        for (int i = 0; i < count(); ++i)
            text += "[" + nameOf(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
        ini = zelk::storage::test::loadBytes(folder, text);
    }
    // The tests name Section2 and also need a different last section, so the count must be at
    // least 4.
    int count() const { return GetParam(); }
    int last() const { return count() - 1; }

    // Declared before ini, so the directory object outlives the engine that was loaded from it.
    TempDir folder;
    std::unique_ptr<TBigIniFile> ini;
};

TEST_P(SectionHint, StartsAtTheHintAndWraps) {
    EXPECT_EQ(ini->SectionHint(), 0);
    EXPECT_EQ(ini->ReadString(nameOf(2), "k", ""), "2");
    EXPECT_EQ(ini->SectionHint(), 2);
    // Going from hint 2 to Section1 needs the wrap: the search runs to the last section and then
    // on from 0.
    EXPECT_EQ(ini->ReadString("SECTION1", "k", ""), "1");
    EXPECT_EQ(ini->SectionHint(), 1);
    EXPECT_EQ(ini->ReadString(nameOf(last()), "K", ""), std::to_string(last()));
    EXPECT_EQ(ini->SectionHint(), last());
    EXPECT_EQ(ini->ReadString(nameOf(0), "k", ""), "0");
    EXPECT_EQ(ini->SectionHint(), 0);
}

// A miss visits the whole circle and leaves the hint on the last section visited. With 4 sections
// a start at 0 ends at 3, the next miss starts at 3 and ends at 2, and a start at 2 ends at 1.
TEST_P(SectionHint, MissLeavesTheHintJustBeforeWhereItStarted) {
    EXPECT_EQ(ini->ReadString("Missing", "k", "?"), "?");
    EXPECT_EQ(ini->SectionHint(), last());
    EXPECT_EQ(ini->ReadString("Missing", "k", "?"), "?");
    EXPECT_EQ(ini->SectionHint(), last() - 1);
    ini->ReadString(nameOf(2), "k", "");
    EXPECT_EQ(ini->ReadString("Missing", "k", "?"), "?");
    EXPECT_EQ(ini->SectionHint(), 1);
}

TEST_P(SectionHint, CreatedSectionBecomesTheHint) {
    ini->WriteString("Fresh", "k", "v");
    EXPECT_EQ(ini->SectionHint(), count());
    ini->ReadString(nameOf(1), "k", "");
    // Deleting a key in an unknown section adds that section. With 4 sections to begin with, Fresh
    // gets index 4 and Other 5.
    ini->DeleteKey("Other", "k");
    EXPECT_EQ(ini->SectionHint(), count() + 1);
    EXPECT_EQ(ini->ReadString("fresh", "k", ""), "v");
}

TEST_P(SectionHint, EraseResetsAHintPastTheEnd) {
    ini->ReadString(nameOf(last()), "k", "");
    ini->EraseSection(nameOf(last()));
    EXPECT_EQ(ini->SectionHint(), 0);
    ini->ReadString(nameOf(1), "k", "");
    ini->EraseSection(nameOf(0));
    // The hint is not moved along with the sections. Section1 now sits at 0 while the hint stays
    // 1, and the next lookup still reaches it by wrapping.
    EXPECT_EQ(ini->SectionHint(), 1);
    EXPECT_EQ(ini->ReadString(nameOf(1), "k", ""), "1");
    EXPECT_EQ(ini->ReadString(nameOf(last()), "k", "?"), "?");
    EXPECT_EQ(ini->ReadString(nameOf(last() - 1), "k", "?"), std::to_string(last() - 1));
}

INSTANTIATE_TEST_SUITE_P(Counts, SectionHint, ::testing::Values(4, 40));

class IndexOf : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        for (int i = 0; i < GetParam(); ++i)
            list.Add(nameOf(i));
    }
    TSectionList list;
};

TEST_P(IndexOf, SearchesFromLastIndexAndRemembersTheMatch) {
    const int last = GetParam() - 1;
    EXPECT_EQ(list.IndexOf("section2"), 2);
    EXPECT_EQ(list.LastIndex, 2);
    EXPECT_EQ(list.IndexOf(nameOf(last)), last);
    EXPECT_EQ(list.IndexOf(nameOf(0)), 0);
    EXPECT_EQ(list.LastIndex, 0);
    EXPECT_EQ(list.IndexOf("missing"), -1);
    EXPECT_EQ(list.LastIndex, 0);
    // A LastIndex beyond the end must not break the search or hide a name.
    list.LastIndex = 1000;
    EXPECT_EQ(list.IndexOf(nameOf(1)), 1);
}

TEST_P(IndexOf, WithDuplicatesTheFirstMatchFromLastIndexWins) {
    const int copy = list.Add("SECTION1");
    EXPECT_EQ(list.IndexOf(nameOf(1)), 1);
    // From 2 the search meets the added copy at the end before it wraps round to index 1.
    list.LastIndex = 2;
    EXPECT_EQ(list.IndexOf(nameOf(1)), copy);
    list.LastIndex = copy;
    EXPECT_EQ(list.Find(nameOf(1), copy), copy);
    // LastIndex still points at the copy here, so the result 1 shows that Find starts at its own
    // argument.
    EXPECT_EQ(list.Find(nameOf(1), 0), 1);
}

TEST_P(IndexOf, FollowsDeletesAndAdds) {
    list.Delete(1);
    EXPECT_EQ(list.IndexOf(nameOf(1)), -1);
    EXPECT_EQ(list.IndexOf(nameOf(2)), 1);
    const int added = list.Add(nameOf(1));
    EXPECT_EQ(list.IndexOf(nameOf(1)), added);
    // With no flag set nothing is removed, and the lookup must still give the same index
    // afterwards.
    list.RemoveFlagged(std::vector<bool>(static_cast<std::size_t>(list.Count()), false));
    EXPECT_EQ(list.IndexOf(nameOf(1)), added);
}

INSTANTIATE_TEST_SUITE_P(Counts, IndexOf, ::testing::Values(4, 40));

TEST(IndexOfEmpty, FindsNothing) {
    TSectionList list;
    list.LastIndex = 3;
    EXPECT_EQ(list.IndexOf(""), -1);
    EXPECT_EQ(list.Find("", 0), -1);
}

TEST(IndexOfEmpty, EmptyNameIsAName) {
    TSectionList list;
    list.Add("A");
    list.Add("");
    EXPECT_EQ(list.IndexOf(""), 1);
}

} // namespace
