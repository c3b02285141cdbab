/*
 * Checks how raw file bytes become lines, section names and keys. Most tests write the bytes to a
 * temporary file through loadBytes, which configures the engine before giving it the file name,
 * and then compare what the engine reports with a literal list. The buffer tests repeat this with
 * many fill sizes, since the result must not depend on where a fill ends. One test drives
 * LineReader directly, because the engine skips empty lines and would hide a line end counted
 * twice.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LineReader.h"
#include "TestSupport.h"

namespace {

using namespace std::string_literals;
using zelk::storage::test::loadBytes;
using zelk::storage::test::sectionLines;
using zelk::storage::test::sectionNames;
using zelk::storage::test::TempDir;

// The label becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct ReadCase {
    const char* label;
    std::string bytes;
    TStringList lines; // of section S
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.label;
}

class LineEnds : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LineEnds, SplitTheFileIntoTheseLines) {
    TempDir folder;
    auto ini = loadBytes(folder, GetParam().bytes);
    EXPECT_EQ(sectionLines(*ini, "S"), GetParam().lines);
}

// A line that is nothing but \x1A is dropped wherever it stands, while \x1A\x1A and b\x1A stay. A
// byte-order mark that is kept belongs to its line, so the "[S]" behind it is no header and S has
// no lines. The NUL row needs the s suffix, as a plain literal would be cut at the NUL. "\xBF" and
// "a=1" are separate literals because the a would otherwise extend the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEnds,
    ::testing::Values(
        ReadCase{"Lf", "[S]\na=1\nb=2\n", {"a=1", "b=2"}},
        ReadCase{"CrLf", "[S]\r\na=1\r\nb=2\r\n", {"a=1", "b=2"}},
        ReadCase{"LoneCr", "[S]\ra=1\rb=2\r", {"a=1", "b=2"}},
        ReadCase{"Mixed", "[S]\r\na=1\rb=2\nc=3", {"a=1", "b=2", "c=3"}},
        ReadCase{"LfCrIsTwoEnds", "[S]\n\ra=1\n\rb=2", {"a=1", "b=2"}},
        ReadCase{"NoEndAfterLastLine", "[S]\r\na=1", {"a=1"}},
        ReadCase{"EmptyLinesSkipped", "\r\n\r\n[S]\r\n\r\n\n\ra=1\r\n\r\n", {"a=1"}},
        ReadCase{"EndOfFileMarkLine", "[S]\r\na=1\r\n\x1A", {"a=1"}},
        ReadCase{"EndOfFileMarkInside",
                 "[S]\r\n\x1A\r\na=1\r\n\x1A\x1A\r\nb\x1A",
                 {"a=1", "\x1A\x1A", "b\x1A"}},
        ReadCase{"BytesUnconverted", "[S]\r\nk=\xC3\xA9\xFF\x01\t \r\n", {"k=\xC3\xA9\xFF\x01\t "}},
        ReadCase{"NulInsideLine", "[S]\r\nk=a\0b\r\n"s, {"k=a\0b"s}},
        ReadCase{"LinesBeforeFirstHeaderDropped", "k=v\r\nx\r\n[S] \r\n[S]\r\na=1\r\n", {"a=1"}},
        ReadCase{"HeaderWithTrailingBlankIsALine", "[S]\r\n[T] \r\n[U]x\r\n", {"[T] ", "[U]x"}},
        ReadCase{"HeaderWithLeadingBlankIsALine", "[S]\r\n [T]\r\n", {" [T]"}},
        ReadCase{"CommentIsALine", "[S]\r\n;note\r\n#x\r\n", {";note", "#x"}},
        ReadCase{"BlanksKept", "[S]\r\n Count = 3 \r\n", {" Count = 3 "}},
        ReadCase{"ByteOrderMarkAtTheStartSkipped", "\xEF\xBB\xBF[S]\r\na=1\r\n", {"a=1"}},
        ReadCase{"ByteOrderMarkElsewhereKept",
                 "\xEF\xBB\xBF[S]\r\n\xEF\xBB\xBF[T]\r\n\xEF\xBB\xBF"
                 "a=1\r\n",
                 {"\xEF\xBB\xBF[T]", "\xEF\xBB\xBF"
                                     "a=1"}},
        ReadCase{"ByteOrderMarkAfterAnEmptyLineKept", "\r\n\xEF\xBB\xBF[S]\r\na=1\r\n", {}},
        ReadCase{"ByteOrderMarkTwiceSkippedOnce", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\r\na=1\r\n", {}},
        ReadCase{"LoneBracketIsALine", "[S]\r\n[\r\n]\r\n", {"[", "]"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.label; });

TEST(Headers, NameIsTheTextBetweenTheBracketsUnchanged) {
    TempDir folder;
    auto ini = loadBytes(folder, "[]\r\na=1\r\n[ two words ]\r\nb=2\r\n[[x]]\r\nc=3\r\n");
    // Only the outer brackets are removed, so [[x]] names the section [x]. Lookup ignores case but
    // not blanks: " TWO words " finds b, "two words" gets the default.
    EXPECT_EQ(sectionNames(*ini), (TStringList{"", " two words ", "[x]"}));
    EXPECT_EQ(ini->ReadString("", "a", ""), "1");
    EXPECT_EQ(ini->ReadString(" TWO words ", "b", ""), "2");
    EXPECT_EQ(ini->ReadString("two words", "b", "?"), "?");
    EXPECT_EQ(ini->ReadString("[X]", "c", ""), "3");
}

TEST(Headers, SectionWithoutLinesIsKeptInMemory) {
    TempDir folder;
    auto ini = loadBytes(folder, "[Empty]\r\n\r\n[Full]\r\na=1\r\n");
    EXPECT_EQ(sectionNames(*ini), (TStringList{"Empty", "Full"}));
}

// Every split of the text between two buffer fills, including a byte-order mark and a CR LF
// pair cut in two and a lone CR at the very end of a fill.
class BufferBoundary : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(BufferBoundary, LinesComeOutTheSameForEverySplit) {
    TempDir folder;
    // The mark, "[S]" and CR take 7 bytes, so a 7-byte fill ends between that CR and its LF.
    const std::string text = "\xEF\xBB\xBF[S]\r\nab\r\ncd\r\n\r\ne\rf\ng\r\r\nlonger line=1\r";
    auto ini =
        loadBytes(folder, text, [](TBigIniFile& engine) { engine.TextBufferSize = GetParam(); });
    EXPECT_EQ(sectionLines(*ini, "S"), (TStringList{"ab", "cd", "e", "f", "g", "longer line=1"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferBoundary,
                         ::testing::Values(-5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17,
                                           TBigIniFile::kDefaultTextBufferSize));

// The reader itself, where empty lines are still visible: a CR LF pair is one line end even
// when a buffer fill ends between the two.
TEST(LineReader, EveryBufferSizeGivesTheSameLines) {
    TempDir folder;
    const std::string path = folder.file("lines.txt");
    zelk::storage::test::writeBytes(path, "a\r\nb\r\r\nc\n\nd\r\n\r\ne\rf");
    // After b, the first CR ends the line and the following CR LF ends an empty one.
    const std::vector<std::string> expected{"a", "b", "", "c", "", "d", "", "e", "f"};
    // The text has 18 bytes, so the sizes run from unusable ones to more than the whole file.
    for (std::int32_t size = -1; size <= 20; ++size) {
        // Binary mode keeps the C library on Windows from turning CR LF into LF before the reader
        // sees it.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
        ASSERT_TRUE(file);
        zelk::storage::LineReader reader(file.get(), size, path);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.next(line))
            lines.emplace_back(line);
        EXPECT_EQ(lines, expected) << "buffer size " << size;
    }
}

TEST(BufferBoundary, LineLongerThanTheBufferStaysWhole) {
    TempDir folder;
    // This is 3145735 characters; reading the next key afterwards shows that the long line ended
    // at its own CR LF.
    const std::string value(3 * 1024 * 1024 + 7, 'x');
    auto ini = loadBytes(folder, "[S]\r\nk=" + value + "\r\nnext=1\r\n");
    EXPECT_EQ(ini->ReadString("S", "k", ""), value);
    EXPECT_EQ(ini->ReadString("S", "next", ""), "1");
}

} // namespace
