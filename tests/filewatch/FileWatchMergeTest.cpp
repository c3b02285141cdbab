// Combining the editor's rows with the list as stored now, and finding an entry the monitor
// looked at in a list that may have changed since.

#include "FileWatchMerge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::Optional;

namespace {

TEST(FindStoredEntry, PrefersItsOwnPlaceThenAnyPlaceAndKnowsWhenItIsGone) {
    const TStringList stored = {"/a|1|/x|||||", "/b|2|/y|||||", "/a|1|/x|||||"};
    EXPECT_THAT(FindStoredEntry(stored, 2, "/a|1|/x|||||"), Optional(2u));
    EXPECT_THAT(FindStoredEntry(stored, 1, "/a|1|/x|||||"), Optional(0u));
    EXPECT_THAT(FindStoredEntry(stored, 9, "/b|2|/y|||||"), Optional(1u));
    // Edited meanwhile (another stamp) or removed: gone.
    EXPECT_EQ(FindStoredEntry(stored, 1, "/b|3|/y|||||"), std::nullopt);
    EXPECT_EQ(FindStoredEntry({}, 0, "/a|1|/x|||||"), std::nullopt);
}

TEST(EntriesForRows, UntouchedRowsTakeTheStampStoredNowEditedRowsKeepTheirs) {
    const TStringList storedNow = {"/a|11|/x|||||", "/b|22|/y|||||", "/c|bad|/z|||||",
                                   "/d|44|/w|||||"};
    const std::vector<FileWatchRow> rows = {
        {"/b", "2", "/y", 1},   // left alone: the monitor's newer stamp
        {"/a", "1", "/x", 0},   // sorted to another place, still found
        {"/c", "3", "/z", 2},   // what is stored now is no number: the row's own
        {"/d", "4", "/new", 3}, // its action differs now: the row's own
        {"/e", "5", "/v", -1},  // added or edited: its own
    };
    EXPECT_THAT(EntriesForRows(rows, storedNow),
                ElementsAre("/b|22|/y|||||", "/a|11|/x|||||", "/c|3|/z|||||", "/d|4|/new|||||",
                            "/e|5|/v|||||"));
}

TEST(EntriesForRows, TwinsEachTakeOneStoredEntryTheirOwnFirst) {
    // Two rows watch the same file with the same action; the monitor stored new stamps.
    const TStringList storedNow = {"/a|10|/x|||||", "/other|1|/o|||||", "/a|30|/x|||||"};
    const std::vector<FileWatchRow> rows = {{"/a", "3", "/x", 2}, {"/a", "1", "/x", 0}};
    EXPECT_THAT(EntriesForRows(rows, storedNow), ElementsAre("/a|30|/x|||||", "/a|10|/x|||||"));
    // A third twin finds nothing left and keeps what it shows.
    const std::vector<FileWatchRow> three = {
        {"/a", "1", "/x", 0}, {"/a", "3", "/x", 2}, {"/a", "5", "/x", 5}};
    EXPECT_THAT(EntriesForRows(three, storedNow),
                ElementsAre("/a|10|/x|||||", "/a|30|/x|||||", "/a|5|/x|||||"));
}

} // namespace
