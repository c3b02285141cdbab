// TVersionInfo on the built program, on program files made by the test, and on files that
// carry no version resource.

#include "VersionInfo.h"
#include "MakerInfo.h"
#include "TempDir.h"
#include "VersionBlocks.h"
#include "VersionResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using zelk::version::BlockEntry;
using namespace zelk::test;

namespace {

// The strings of the program's version block, in their order.
const std::vector<std::pair<std::string, std::string>> kProgramStrings = {
    {"Comments", "zelkTask - Tray Resident Task Scheduler"},
    {"CompanyName", kMakerName},
    {"FileDescription", "zelkTask - Task Scheduler"},
    {"InternalName", "zelkTask.exe"},
    {"LegalCopyright", kMakerCopyright},
    {"OriginalFilename", "zelkTask.exe"},
    {"ProductName", "Zelk Range - Useful, simple, functional utils and apps"},
    {"ProductVersion", "1.0.0.0a"},
    {"FileVersion", "1.0.0.19"},
    {"LegalTrademarks", ""},
};

// Packs four 16-bit parts into one number, most significant first: Version(1, 0, 0, 19) is
// 0x0001000000000013. The parameters are 64 bits wide so that the shift by 48 keeps its bits.
// Parts are not masked, so one above 65535 would spill into its neighbour.
std::uint64_t Version(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    return a << 48 | b << 32 | c << 16 | d;
}

// Lays each word down low byte first, so 0x0409 becomes the bytes 09 04. Two words, language and
// then code page, make one translation; an odd number of words leaves a half pair at the end.
std::vector<std::byte> Pairs(std::initializer_list<std::uint16_t> words) {
    std::vector<std::byte> bytes;
    for (const std::uint16_t word : words) {
        bytes.push_back(static_cast<std::byte>(word & 0xFF));
        bytes.push_back(static_cast<std::byte>(word >> 8));
    }
    return bytes;
}

// One string table: its key is the language and code page as eight hexadecimal digits. The table
// has no value of its own, only a single string, whose text tells a test which table was read.
BlockEntry Table(const std::string& key, const std::string& productVersion) {
    return BlockEntry::Text(key, std::nullopt,
                            {BlockEntry::Text("ProductVersion", productVersion)});
}

// A version block built entry by entry: `fixed` is the root's value.
std::string Block(std::vector<std::byte> fixed, std::vector<BlockEntry> tables,
                  std::optional<std::vector<std::byte>> translations) {
    // Leaving out `translations` drops the VarFileInfo entry altogether, which is not the same as
    // an entry with an empty list.
    std::vector<BlockEntry> children = {
        BlockEntry::Text("StringFileInfo", std::nullopt, std::move(tables))};
    if (translations)
        children.push_back(BlockEntry::Text("VarFileInfo", std::nullopt,
                                            {BlockEntry::Binary("Translation", *translations)}));
    return BlockBytes(BlockEntry::Binary("VS_VERSION_INFO", std::move(fixed), children));
}

std::vector<std::byte> SampleFixedPart() {
    const std::string sample = SampleBlock();
    // The fixed part follows the root's header and key: 6 bytes of header words and 32 bytes for
    // the 15 letters and their terminator make 38, padded to 40 for four-byte alignment.
    const std::size_t at = EntryAt(sample, u"VS_VERSION_INFO") + 40;
    std::vector<std::byte> fixed(sizeof(zelk::platform::VS_FIXEDFILEINFO));
    std::memcpy(fixed.data(), sample.data() + at, fixed.size());
    return fixed;
}

// What every accessor answers when no resource was read: zeros, a null translation and empty
// strings, rather than an error.
void ExpectNothing(const TVersionInfo& info) {
    EXPECT_EQ(info.FileVersionNumber(), 0u);
    EXPECT_EQ(info.FileVersionText(), "0.0.0.0");
    EXPECT_EQ(info.TranslationAt(0), nullptr);
    for (const auto& [name, value] : kProgramStrings)
        EXPECT_EQ(info.StringValue(name), "") << name;
}

class VersionInfoFileTest : public ::testing::Test {
protected:
    // Writes a program file carrying `block` into the fixture's folder and returns its path for
    // TVersionInfo to open.
    std::string Program(const std::string& name, const std::string& block) const {
        const std::string path = temp_.file(name);
        writeBytes(path, ProgramWithBlock(block));
        return path;
    }
    TempDir temp_;
};

} // namespace

TEST(VersionInfoOfTheProgramTest, AnswersWithTheProgramsOwnVersionResource) {
    const TVersionInfo info(ZELK_PROGRAM);
    EXPECT_EQ(info.FileVersionText(), "1.0.0.19");
    EXPECT_EQ(info.FileVersionNumber(), Version(1, 0, 0, 19));
    const TLangAndCodePage* translation = info.TranslationAt(0);
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(translation->Language, 0x0409);
    EXPECT_EQ(translation->CodePage, 0x04E4);
    // One translation is declared, so the index just past it and a negative one must both give
    // null.
    EXPECT_EQ(info.TranslationAt(1), nullptr);
    EXPECT_EQ(info.TranslationAt(-1), nullptr);
    for (const auto& [name, value] : kProgramStrings) {
        EXPECT_EQ(info.StringValue(name), value) << name;
        // The strings stand only in the first translation's table; a bad index must not fall back
        // to it.
        EXPECT_EQ(info.StringValue(name, 1), "") << name << " of a translation not declared";
    }
    EXPECT_EQ(info.StringValue("NoSuchString"), "");
}

// The fixed part and the order of the strings, read from the block as the calls copy it.
TEST(VersionInfoOfTheProgramTest, TheBlockHoldsTheFixedPartAndTheStringsInOrder) {
    // The calls build on each other: the size first, then a copy of the block into a buffer of
    // that size, then queries that point into the buffer. The buffer has to outlive `item`.
    const std::uint32_t size = zelk::platform::GetFileVersionInfoSizeA(ZELK_PROGRAM, nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::byte> buffer(size);
    ASSERT_TRUE(zelk::platform::GetFileVersionInfoA(ZELK_PROGRAM, 0, size, buffer.data()));
    void* item = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(zelk::platform::VerQueryValueA(buffer.data(), "\\", &item, &length));
    zelk::platform::VS_FIXEDFILEINFO fixed;
    // Copied out rather than read through a cast pointer, since `item` points into plain bytes.
    std::memcpy(&fixed, item, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, zelk::platform::kFixedInfoSignature);
    // The high word is the major and the low word the minor number, so this is 1.0 and, with the
    // zero below, 1.0.0.0. The letter in the ProductVersion string has no place in these numbers.
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0u);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileType, 1u) << "an application";

    const std::string block(reinterpret_cast<const char*>(buffer.data()), size);
    std::size_t previous = 0;
    for (const auto& [name, value] : kProgramStrings) {
        const std::size_t at = EntryAt(block, std::u16string(name.begin(), name.end()));
        ASSERT_NE(at, std::string::npos) << name;
        // The root entry starts the block, so a string's offset is above the initial 0, and each
        // must lie strictly after the one before.
        EXPECT_GT(at, previous) << name << " is out of order";
        previous = at;
    }
}

TEST(VersionInfoOfTheProgramTest, ThePartStaysInAStrippedCopy) {
    const TempDir temp;
    // Stripping writes to a second file and leaves the built program as it was for the other
    // tests.
    const std::string stripped = temp.file("zelktask-stripped");
    const std::string command =
        std::string("strip --strip-all -o '") + stripped + "' '" + ZELK_PROGRAM + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(TVersionInfo(stripped).FileVersionText(), "1.0.0.19");
}

TEST_F(VersionInfoFileTest, FilesWithoutAReadableResourceAnswerNothing) {
    std::string damaged = SampleBlock();
    // The first word of an entry is its length, so the root now claims 65535 bytes.
    PutWord(damaged, EntryAt(damaged, u"VS_VERSION_INFO"), 0xFFFF);
    writeBytes(temp_.file("empty"), "");
    for (const std::string& file :
         {temp_.file("missing"), temp_.path().string(), temp_.file("empty"),
          std::string("/bin/true"), Program("damaged", damaged)}) {
        SCOPED_TRACE(file);
        ExpectNothing(TVersionInfo(file));
    }
}

TEST_F(VersionInfoFileTest, AResourceWithoutAFixedPartStillHasItsStrings) {
    // Both sizes are too short for a VS_FIXEDFILEINFO. The filling is not zero, so a number taken
    // from the eight bytes would show up as something other than 0.
    for (const std::size_t fixedBytes : {std::size_t{0}, std::size_t{8}}) {
        const TVersionInfo info(
            Program("unfixed", Block(std::vector<std::byte>(fixedBytes, std::byte{0x11}),
                                     {Table("040904E4", "7.0")}, Pairs({0x0409, 0x04E4}))));
        EXPECT_EQ(info.FileVersionNumber(), 0u) << fixedBytes << " bytes of fixed part";
        EXPECT_EQ(info.StringValue("ProductVersion"), "7.0");
    }
}

TEST_F(VersionInfoFileTest, AResourceWithoutTranslationsHasNoStrings) {
    const TVersionInfo info(Program(
        "untranslated", Block(SampleFixedPart(), {Table("040904E4", "7.0")}, std::nullopt)));
    // The table holds no FileVersion string, so this text can only come from the number in the
    // fixed part. The ProductVersion string is there too, but without a translation there is no
    // key to find its table by.
    EXPECT_EQ(info.FileVersionText(), "2.5.0.7");
    EXPECT_EQ(info.TranslationAt(0), nullptr);
    EXPECT_EQ(info.StringValue("ProductVersion"), "");
}

// The table's name is built from the translation with upper-case hexadecimal digits.
TEST_F(VersionInfoFileTest, StringsComeFromTheTableOfTheChosenTranslation) {
    // The three pairs give the keys 040904E4, 040704B0 and 0C0A04E4. The lower-case table stands
    // before the upper-case one, so a search that ignored case would stop at it and answer "lower
    // case" for index 2.
    const TVersionInfo info(
        Program("two", Block(SampleFixedPart(),
                             {Table("040904E4", "English"), Table("040704B0", "German"),
                              Table("0c0a04e4", "lower case"), Table("0C0A04E4", "Spanish")},
                             Pairs({0x0409, 0x04E4, 0x0407, 0x04B0, 0x0C0A, 0x04E4}))));
    EXPECT_EQ(info.StringValue("ProductVersion"), "English");
    EXPECT_EQ(info.StringValue("ProductVersion", 1), "German");
    EXPECT_EQ(info.StringValue("ProductVersion", 2), "Spanish");
    EXPECT_EQ(info.StringValue("ProductVersion", 3), "");
    ASSERT_NE(info.TranslationAt(2), nullptr);
    EXPECT_EQ(info.TranslationAt(2)->Language, 0x0C0A);
}

TEST_F(VersionInfoFileTest, AnOddTranslationTableCountsWholePairsOnly) {
    // Three words are 6 bytes and a pair takes 4, so one pair counts and the 2 bytes left over do
    // not.
    const TVersionInfo info(Program(
        "odd", Block(SampleFixedPart(), {Table("040904E4", "7.0")}, Pairs({0x0409, 0x04E4, 1}))));
    EXPECT_NE(info.TranslationAt(0), nullptr);
    EXPECT_EQ(info.TranslationAt(1), nullptr);
}

// A packed version number and the text expected for it.
struct Formatted {
    std::uint64_t version;
    const char* text;
};

class FormatVersionTest : public ::testing::TestWithParam<Formatted> {};

TEST_P(FormatVersionTest, WritesTheFourPartsUnsigned) {
    EXPECT_EQ(TVersionInfo::FormatVersion(GetParam().version), GetParam().text);
}

// Parts of 32768 and more have their top bit set; taken as signed 16-bit numbers, 65535 would
// print as -1 and 32768 as -32768.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatVersionTest,
    ::testing::Values(Formatted{0, "0.0.0.0"}, Formatted{Version(1, 0, 0, 19), "1.0.0.19"},
                      Formatted{Version(65535, 1, 2, 3), "65535.1.2.3"},
                      Formatted{~std::uint64_t{0}, "65535.65535.65535.65535"},
                      Formatted{Version(32768, 32768, 32768, 32768), "32768.32768.32768.32768"}));
