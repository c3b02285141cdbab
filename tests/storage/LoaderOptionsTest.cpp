/*
 * Loads small files under chosen loader options and compares the stored lines of a section with
 * what the options should leave. The options are a bit mask that a callback copies onto the engine
 * before the text is read, because a change made later has no effect on lines already stored. A
 * table drives one line at a time through this path, and separate tests cover section headers and
 * the moment at which options take effect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "TestSupport.h"

namespace {

using zelk::storage::test::loadBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::TempDir;

// One bit per loader option, so that a case can combine them with |. All is the sum of the five
// bits, 1 + 2 + 4 + 8 + 16, and has to grow with a new option.
enum Option : unsigned {
    None = 0,
    Strip = 1,
    KeyOnly = 2,
    Trim = 4,
    Unquote = 8,
    Tail = 16,
    All = 31,
};

// The label also becomes part of the test name, so it must be unique and made of letters and
// digits. An empty stored string means that an empty line is kept, which differs from no value at
// all.
struct OptionCase {
    const char* label;
    unsigned options;
    std::string line;
    std::optional<std::string> stored; // nothing: the line is dropped
};

// GoogleTest finds this overload by argument type and shows the label in place of a raw dump of
// the bytes.
void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.label;
}

// Sets all five options, also those whose bit is clear, so a case does not depend on the engine's
// defaults.
void apply(TBigIniFile& ini, unsigned options) {
    ini.StripComments = (options & Strip) != 0;
    ini.KeyLinesOnly = (options & KeyOnly) != 0;
    ini.TrimAroundEquals = (options & Trim) != 0;
    ini.UnquoteValues = (options & Unquote) != 0;
    ini.TrimTrailing = (options & Tail) != 0;
}

class LoaderOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(LoaderOptions, StoreOrDropTheLine) {
    const OptionCase& c = GetParam();
    TempDir folder;
    // The line after the tested one shows that a dropped line does not take its successor with it,
    // and it keeps the section from being empty.
    auto ini = loadBytes(folder, "[S]\r\n" + c.line + "\r\nend=1\r\n",
                         [&c](TBigIniFile& engine) { apply(engine, c.options); });
    TStringList expected;
    if (c.stored)
        expected.push_back(*c.stored);
    expected.push_back("end=1");
    EXPECT_EQ(sectionLines(*ini, "S"), expected);
}

// Several rows pin the order of the steps. Trimming precedes unquoting, so k = "v" first becomes
// k="v" and then k=v. Unquoting precedes the trailing trim: in QuotesKeptBeforeTrailingBlanks the
// value still ends in blanks when the quotes are looked for, so they stay. Trimming also stops
// once the key is empty, so "  = x" becomes "= x" and keeps the blank after the sign.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderOptions,
    ::testing::Values(OptionCase{"CommentKeptByDefault", None, ";note", ";note"},
                      OptionCase{"CommentDropped", Strip, ";note", std::nullopt},
                      OptionCase{"CommentAfterBlankKept", Strip, " ;note", " ;note"},
                      OptionCase{"SemicolonLaterKept", Strip, "k=;v", "k=;v"},
                      OptionCase{"HashIsNoComment", Strip, "#note", "#note"},
                      OptionCase{"TrimBlanksAndTabs", Trim, "key \t=\t value", "key=value"},
                      OptionCase{"TrimOnlyFirstEquals", Trim, "a = b = c", "a=b = c"},
                      OptionCase{"TrimLeavesEmptyKeyLine", Trim, "=  x", "=  x"},
                      OptionCase{"TrimToEmptyKeyStops", Trim, "  = x", "= x"},
                      OptionCase{"TrimKeepsOuterBlanks", Trim, " k = v ", " k=v "},
                      OptionCase{"TrimWithoutEquals", Trim, "a  b", "a  b"},
                      OptionCase{"UnquoteDouble", Unquote, "k=\" a b \"", "k= a b "},
                      OptionCase{"UnquoteSingle", Unquote, "k='a b'", "k=a b"},
                      OptionCase{"UnquoteMixedPairUnchanged", Unquote, "k=\"a'", "k=\"a'"},
                      OptionCase{"UnquoteLoneQuoteUnchanged", Unquote, "k=\"", "k=\""},
                      OptionCase{"UnquoteTwoQuotesEmpty", Unquote, "k=\"\"", "k="},
                      OptionCase{"UnquoteOnlyOnePair", Unquote, "k=\"\"a\"\"", "k=\"a\""},
                      OptionCase{"UnquoteMiddleUntouched", Unquote, "k=a\"b\"", "k=a\"b\""},
                      OptionCase{"UnquoteNeedsAKey", Unquote, "=\"x\"", "=\"x\""},
                      OptionCase{"UnquoteBlankBeforeQuote", Unquote, "k= \"v\"", "k= \"v\""},
                      OptionCase{"UnquoteAfterTrim", Trim | Unquote, "k = \"v\"", "k=v"},
                      OptionCase{"TailDropsControls", Tail, "k=v\t\x01", "k=v"},
                      OptionCase{"TailKeepsHighBytes", Tail, "k=\xC3\xA9", "k=\xC3\xA9"},
                      OptionCase{"TailLeavesEmptyLine", Tail, "   ", ""},
                      OptionCase{"TailThenKeyOnlyDrops", Tail | KeyOnly, "   ", std::nullopt},
                      OptionCase{"TailMakesHeaderLikeLine", Tail, "[T] ", "[T]"},
                      OptionCase{"KeyOnlyDropsPlainLine", KeyOnly, "no equals", std::nullopt},
                      OptionCase{"KeyOnlyDropsHeaderWithBlank", KeyOnly, "[T] ", std::nullopt},
                      OptionCase{"KeyOnlyKeepsEmptyKey", KeyOnly, "=v", "=v"},
                      OptionCase{"QuotesKeptBeforeTrailingBlanks", All, "k = \"v\"  ", "k=\"v\""},
                      OptionCase{"AllOnPlainKeyLine", All, "k=v", "k=v"},
                      OptionCase{"AllOnQuotedValue", All, "k\t=\t'v w'", "k=v w"},
                      OptionCase{"EndOfFileMarkBeforeComment", All, "\x1A", std::nullopt}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.label; });

// No option ever touches a header, and the header test sees the line as read.
TEST(LoaderOptionsAndHeaders, HeadersAreRecognisedOnlyAsRead) {
    TempDir folder;
    // KeyOnly is left out because " [B]" and "[C]" hold no '=' and would be dropped. "[C]" loses
    // its tab only after the header test, so it is stored as a line of A, and the blanks inside "[
    // D ]" belong to the name.
    auto ini = loadBytes(folder, "[A]\r\n [B]\r\n[C]\t\r\n[ D ]\r\nk=1\r\n",
                         [](TBigIniFile& engine) { apply(engine, All & ~KeyOnly); });
    EXPECT_EQ(zelk::storage::test::sectionNames(*ini), (TStringList{"A", " D "}));
    EXPECT_EQ(sectionLines(*ini, "A"), (TStringList{" [B]", "[C]"}));
}

TEST(LoaderOptionsAndHeaders, CommentedHeaderIsNoHeader) {
    TempDir folder;
    // The semicolon keeps the line from opening a section, so k=1 still belongs to A once the
    // comment is gone.
    auto ini = loadBytes(folder, "[A]\r\n;[B]\r\nk=1\r\n",
                         [](TBigIniFile& engine) { engine.StripComments = true; });
    EXPECT_EQ(zelk::storage::test::sectionNames(*ini), TStringList{"A"});
    EXPECT_EQ(sectionLines(*ini, "A"), TStringList{"k=1"});
}

TEST(LoaderOptionsTiming, OptionsSetAfterConstructionApplyFromTheNextLoad) {
    TempDir folder;
    const std::string path = folder.file("late.cfg");
    zelk::storage::test::writeBytes(path, "[S]\r\n;c\r\nk=1\r\n");
    // The constructor loads at once with the default options, which is why ";c" is still there
    // below.
    TBigIniFile ini(path);
    ini.StripComments = true;
    EXPECT_EQ(sectionLines(ini, "S"), (TStringList{";c", "k=1"}));
    // Setting the same name again reads the file anew and replaces the earlier lines, this time
    // with comments stripped.
    ini.SetFileName(path);
    EXPECT_EQ(sectionLines(ini, "S"), TStringList{"k=1"});
}

} // namespace
