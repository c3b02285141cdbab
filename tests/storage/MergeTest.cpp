/*
 * Loads files in which one section name occurs several times in different case and checks which
 * section survives, with which lines. A handler, if set, is called for each later section together
 * with the survivor so far, and its result picks the one to keep. It may also edit the kept lines,
 * which is how contents get merged. Without a handler the first section wins. Further tests cover
 * a handler that throws, loading into a document that already has sections, and the Modified flag.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using zelk::storage::test::loadBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::sectionNames;
using zelk::storage::test::TempDir;

// Three spellings of one name with another section in between, so one load produces two pairs, and
// the position of the survivor can be seen.
const std::string kThreeOfOneName = "[Tasks]\r\nCount=1\r\n1=first\r\n"
                                    "[Other]\r\nx=1\r\n"
                                    "[TASKS]\r\nCount=2\r\n2=second\r\n"
                                    "[tasks]\r\n3=third\r\n";

// Holds copies of the handler's arguments, since the lists it gets by reference may change after
// the call. The defaulted comparison lets a whole sequence of calls be checked at once.
struct Call {
    std::string name;
    TStringList kept;
    TStringList dropped;
    bool operator==(const Call&) const = default;
};

class Merge : public ::testing::Test {
protected:
    std::unique_ptr<TBigIniFile> load(const std::string& bytes, TDuplicateSectionHandler handler) {
        // The handler has to be in place before the sections are read. It is moved out of the
        // parameter, so the callback is good for one run.
        return loadBytes(folder, bytes, [&handler](TBigIniFile& engine) {
            engine.OnDuplicateSection = std::move(handler);
        });
    }
    TempDir folder;
    std::vector<Call> calls;
};

TEST_F(Merge, WithoutHandlerTheFirstOfEachNameSurvivesWithItsOwnLines) {
    auto ini = load(kThreeOfOneName, nullptr);
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Tasks", "Other"}));
    EXPECT_EQ(sectionLines(*ini, "tasks"), (TStringList{"Count=1", "1=first"}));
    EXPECT_EQ(ini->ReadString("Tasks", "2", "default"), "default");
    EXPECT_EQ(ini->ReadString("Tasks", "3", "default"), "default");
    // Dropping duplicates from the file being opened does not count as a change.
    EXPECT_FALSE(ini->Modified());
}

TEST_F(Merge, HandlerSeesEachPairInDocumentOrderWithTheNameReached) {
    auto ini = load(kThreeOfOneName,
                    [this](const std::string& name, TStringList& kept, TStringList& dropped) {
                        calls.push_back({name, kept, dropped});
                        return true;
                    });
    // The name passed is the spelling of the later section, while the survivor keeps its own,
    // "Tasks". Both calls show the same kept lines because the handler changed nothing.
    EXPECT_EQ(calls, (std::vector<Call>{
                         {"TASKS", {"Count=1", "1=first"}, {"Count=2", "2=second"}},
                         {"tasks", {"Count=1", "1=first"}, {"3=third"}},
                     }));
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Tasks", "Other"}));
}

TEST_F(Merge, HandlerReturningFalseLetsTheLaterSectionSurvive) {
    auto ini = load(kThreeOfOneName,
                    [this](const std::string& name, TStringList& kept, TStringList& dropped) {
                        calls.push_back({name, kept, dropped});
                        return false;
                    });
    // The survivor of each pair is kept for the next one.
    ASSERT_EQ(calls.size(), 2u);
    // After the first pair TASKS is the survivor, so its lines meet those of [tasks] in the second
    // call.
    EXPECT_EQ(calls[1].kept, (TStringList{"Count=2", "2=second"}));
    // The survivor stays at its own place in the document, so the name now follows Other.
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Other", "tasks"}));
    EXPECT_EQ(sectionLines(*ini, "Tasks"), TStringList{"3=third"});
}

TEST_F(Merge, HandlerMovingLinesKeepsBothAndTheDroppedCopyIsDiscarded) {
    auto ini =
        load(kThreeOfOneName, [](const std::string&, TStringList& kept, TStringList& dropped) {
            kept.insert(kept.end(), dropped.begin(), dropped.end());
            // What is added to the dropped list goes nowhere, as the result true discards that
            // section.
            dropped.push_back("ignored=1");
            return true;
        });
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Tasks", "Other"}));
    EXPECT_EQ(sectionLines(*ini, "Tasks"),
              (TStringList{"Count=1", "1=first", "Count=2", "2=second", "3=third"}));
    // The first Count line wins a lookup.
    EXPECT_EQ(ini->ReadInteger("Tasks", "Count", 0), 1);
    EXPECT_EQ(ini->ReadString("Tasks", "3", ""), "third");
}

TEST_F(Merge, HandlerFailureReachesTheCallerAndMergedPairsStayMerged) {
    const std::string path = folder.file("fail.cfg");
    zelk::storage::test::writeBytes(path, kThreeOfOneName);
    TBigIniFile ini("");
    int seen = 0;
    ini.OnDuplicateSection = [&seen](const std::string&, TStringList&, TStringList&) -> bool {
        if (++seen == 2)
            throw std::runtime_error("handler failed");
        return true;
    };
    // SetFileName does the load, so the exception passes through it. TASKS was already merged away
    // by then, while the pair that failed keeps both of its sections.
    EXPECT_THROW(ini.SetFileName(path), std::runtime_error);
    EXPECT_EQ(sectionNames(ini), (TStringList{"Tasks", "Other", "tasks"}));
    EXPECT_EQ(ini.ReadString("TASKS", "1", ""), "first");
}

TEST_F(Merge, LoadIntoAFilledDocumentAddsOnlyNewNamesAndMarksTheChange) {
    TBigIniFile ini("");
    ini.WriteString("tasks", "mine", "1");
    ini.UpdateFile();
    const std::string path = folder.file("more.cfg");
    zelk::storage::test::writeBytes(path, kThreeOfOneName);
    // LoadFromFile adds to what is there. The section written above comes first, so all three of
    // the file's sections with that name are dropped and just Other is new.
    ini.LoadFromFile(path);
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(sectionNames(ini), (TStringList{"tasks", "Other"}));
    EXPECT_EQ(sectionLines(ini, "Tasks"), TStringList{"mine=1"});
}

TEST_F(Merge, LoadWithoutDuplicatesLeavesModifiedAlone) {
    TBigIniFile ini("");
    const std::string path = folder.file("plain.cfg");
    zelk::storage::test::writeBytes(path, "[A]\r\nk=1\r\n");
    ini.LoadFromFile(path);
    EXPECT_FALSE(ini.Modified());
    // A missing file is no error here and leaves the sections already loaded in place.
    ini.LoadFromFile(folder.file("missing.cfg"));
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(sectionNames(ini), TStringList{"A"});
}

TEST_F(Merge, ManySectionsWithScatteredDuplicatesKeepDocumentOrder) {
    std::string text;
    TStringList expected;
    for (int i = 0; i < 300; ++i) {
        text += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
        expected.push_back("S" + std::to_string(i));
        if (i % 7 == 0)
            text += "[s" + std::to_string(i / 2) + "]\r\nk=dup\r\n";
    }
    auto ini = load(text, nullptr);
    EXPECT_EQ(sectionNames(*ini), expected);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(ini->ReadString("S" + std::to_string(i), "k", ""), std::to_string(i));
}

} // namespace
