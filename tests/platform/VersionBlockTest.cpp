// The walk through a version block: well-formed blocks answer every path, and blocks that lie
// about their lengths, types or keys answer "not found" without reading outside the block.

#include "VersionBlock.h"
#include "VersionBlocks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

using zelk::platform::FindVersionItem;
using zelk::platform::Utf16ToUtf8;
using zelk::platform::VersionBlockLength;
using zelk::platform::VersionItem;
using namespace zelk::test;

namespace {

// The block in a heap buffer of exactly its size, so a read past its end is a read outside.
class Block {
public:
    explicit Block(const std::string& bytes) : bytes_(bytes.size()) {
        // An empty vector has no storage to copy into, and memcpy must not be handed none.
        if (!bytes.empty())
            std::memcpy(bytes_.data(), bytes.data(), bytes.size());
    }
    std::span<const std::byte> span() const { return bytes_; }
    // The answer holds an offset and a byte count into this block, not a pointer, so it means
    // something only together with span().
    std::optional<VersionItem> Find(std::string_view path) const {
        return FindVersionItem(span(), path);
    }
    // The text of the string called `name` in the sample's string table.
    std::optional<std::string> Text(const std::string& name) const {
        const auto item = Find("\\StringFileInfo\\040904E4\\" + name);
        // A binary item counts as no text, just like a missing one. An empty string that is
        // present comes back as "" and not as nullopt, and the tests rely on that difference.
        if (!item || !item->isText)
            return std::nullopt;
        return Utf16ToUtf8(span().subspan(item->valueOffset, item->valueBytes));
    }

private:
    std::vector<std::byte> bytes_;
};

// One path for each kind of answer: the fixed part at the root, a binary value, a string with
// text, a string that is empty in the sample, and an entry that serves as a container for others.
const std::vector<std::string> kPaths = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\040904E4\\ProductVersion",
    "\\StringFileInfo\\040904E4\\LegalTrademarks",
    "\\StringFileInfo",
};

// Every answer lies inside the block.
void ExpectInside(const Block& block) {
    for (const std::string& path : kPaths) {
        if (const auto item = block.Find(path)) {
            EXPECT_LE(item->valueOffset, block.span().size()) << path;
            // Compared with the room left after the offset instead of adding offset and length,
            // since a huge length could wrap the sum round to a small number. In a block of 108
            // bytes, a value at 104 may have at most 4.
            EXPECT_LE(item->valueBytes, block.span().size() - item->valueOffset) << path;
        }
    }
}

// Writes each unit low byte first, whatever the byte order of the machine: 0x04B0 becomes B0 04.
// No terminating zero is added, so callers that need one append it themselves.
std::string Utf16(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Sends each word through Utf16, so numbers and keys in a handmade block share one byte order.
// Words({0, 0}) also serves as a key's terminator followed by two bytes of padding.
std::string Words(std::initializer_list<std::uint16_t> words) {
    std::string bytes;
    for (const std::uint16_t word : words)
        bytes += Utf16(std::u16string(1, static_cast<char16_t>(word)));
    return bytes;
}

} // namespace

TEST(VersionBlockTest, AnswersTheThreeKindsOfPathInAWellFormedBlock) {
    const Block block(SampleBlock());
    // The sample has nothing after its root entry, so the length the root states is the size of
    // the whole block.
    EXPECT_EQ(VersionBlockLength(block.span()), block.span().size());

    const auto fixed = block.Find("\\");
    ASSERT_TRUE(fixed);
    EXPECT_FALSE(fixed->isText);
    ASSERT_EQ(fixed->valueBytes, sizeof(zelk::platform::VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->valueOffset % 4, 0u);
    // Copied out instead of cast, because the block is a plain byte buffer in which no such
    // structure was ever created.
    zelk::platform::VS_FIXEDFILEINFO info;
    std::memcpy(&info, block.span().data() + fixed->valueOffset, sizeof info);
    EXPECT_EQ(info.dwSignature, zelk::platform::kFixedInfoSignature);
    // The high word is the first number and the low word the second: 0x00020005 is 2.5, and with
    // 0x00000007 below it the file version reads 2.5.0.7.
    EXPECT_EQ(info.dwFileVersionMS, 0x00020005u);
    EXPECT_EQ(info.dwFileVersionLS, 0x00000007u);

    const auto translation = block.Find("\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation);
    EXPECT_FALSE(translation->isText);
    ASSERT_EQ(translation->valueBytes, 4u);
    EXPECT_EQ(WordAt(SampleBlock(), translation->valueOffset), 0x0409);
    EXPECT_EQ(WordAt(SampleBlock(), translation->valueOffset + 2), 0x04E4);

    // Takes the expected texts from the same values the sample is built from, so a string added
    // there is covered here without a change.
    for (const auto& [name, value] : SampleValues().strings)
        EXPECT_EQ(block.Text(name), value) << name;
}

// Besides plain misses, the list holds a path that goes on below a string, which has no children,
// and keys one letter longer and several letters shorter than Translation, which a comparison of
// prefixes would wrongly accept.
TEST(VersionBlockTest, PathsThatNameNoEntryAreNotFound) {
    const Block block(SampleBlock());
    for (const char* path : {
             "\\StringFileInfo\\040904E4\\NoSuchName",
             "\\StringFileInfo\\040904e4\\ProductVersion", // keys match letter case exactly
             "\\StringFileInfo\\040904E4\\productversion",
             "\\StringFileInfo\\040704E4\\ProductVersion",
             "\\StringFileInfo\\040904E4\\ProductVersion\\More",
             "\\VarFileInfo\\Translations",
             "\\VarFileInfo\\Transl",
             "\\StringFileInfo\\040904E4\\Product\xC3\xA9",
         })
        EXPECT_FALSE(block.Find(path)) << path;
    // Leading, doubled and trailing backslashes do not change the path.
    EXPECT_TRUE(block.Find("VarFileInfo\\Translation"));
    EXPECT_TRUE(block.Find("\\\\VarFileInfo\\\\Translation\\"));
}

// A block written out by hand, word by word, holds what the writer writes and what the walk
// reads: the root without a fixed part and one translation.
TEST(VersionBlockTest, ReadsABlockLaidOutByHand) {
    // Each entry is three words (length, value length, type), then the key, its zero and padding
    // to a multiple of four. The root takes 6 + 30 + 4 = 40 bytes by itself, but its length word
    // also counts what it contains: 40 + 32 + 36 = 108.
    const std::string root = Words({108, 0, 0}) + Utf16(u"VS_VERSION_INFO") + Words({0, 0});
    // 6 + 22 + 4 = 32 bytes of its own, and 68 with the 36 of the translation inside it.
    const std::string files = Words({68, 0, 1}) + Utf16(u"VarFileInfo") + Words({0, 0});
    // The value length of 4 covers the two words at the end. The value starts 32 bytes into this
    // entry, so at 40 + 32 + 32 = 104 in the block, the offset expected below.
    const std::string pair =
        Words({36, 4, 0}) + Utf16(u"Translation") + Words({0, 0}) + Words({0x0407, 0x04B0});
    const std::string byHand = root + files + pair;
    ASSERT_EQ(byHand.size(), 108u);

    using zelk::version::BlockEntry;
    // Comparing the writer's bytes with the handmade ones keeps writer and reader from agreeing on
    // a shared mistake, which a test that only reads back written blocks would not notice.
    const std::string written = BlockBytes(BlockEntry::Binary(
        "VS_VERSION_INFO", {},
        {BlockEntry::Text(
            "VarFileInfo", std::nullopt,
            {BlockEntry::Binary("Translation", {std::byte{0x07}, std::byte{0x04}, std::byte{0xB0},
                                                std::byte{0x04}})})}));
    EXPECT_EQ(written, byHand);

    const Block block(byHand);
    const auto translation = block.Find("\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation);
    EXPECT_EQ(translation->valueOffset, 104u);
    EXPECT_EQ(translation->valueBytes, 4u);
    // A root without a fixed part is still found, with a value of zero bytes. Callers therefore
    // have to check the length before they read a VS_FIXEDFILEINFO from the answer.
    const auto fixed = block.Find("\\");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->valueBytes, 0u);
}

// One way to spoil the sample: apply changes a fresh copy of its bytes in place, so the cases
// cannot influence each other.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    // Paths that must now be not found; the others may still be answered.
    std::vector<std::string> lost;
};

class DamagedBlockTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBlockTest, AnswersNotFoundAndStaysInside) {
    std::string bytes = SampleBlock();
    GetParam().apply(bytes);
    const Block block(bytes);
    // Only the listed paths must fail. ExpectInside then asks for all the usual paths, so one that
    // still gets an answer is held to the bounds of the damaged block.
    for (const std::string& path : GetParam().lost)
        EXPECT_FALSE(block.Find(path)) << path;
    ExpectInside(block);
}

const std::string kProductVersion = "\\StringFileInfo\\040904E4\\ProductVersion";
const std::string kTranslation = "\\VarFileInfo\\Translation";

// The offsets used here follow the entry header: the length at 0, the value length at 2, the type
// at 4 and the key from 6. A length of 6 + 20 for Translation thus ends the entry after ten of its
// eleven letters, before the terminating zero.
INSTANTIATE_TEST_SUITE_P(
    Lies, DamagedBlockTest,
    ::testing::Values(
        Damage{"root longer than the block",
               [](std::string& b) { PutWord(b, 0, static_cast<std::uint16_t>(b.size() + 4)); },
               {"\\", kTranslation, kProductVersion}},
        Damage{"root shorter than a header",
               [](std::string& b) { PutWord(b, 0, 5); },
               {"\\", kTranslation, kProductVersion}},
        Damage{"root with another key",
               [](std::string& b) { b[6] = 'v'; },
               {"\\", kTranslation, kProductVersion}},
        Damage{"child of length zero, which would loop",
               [](std::string& b) { PutWord(b, EntryAt(b, u"StringFileInfo"), 0); },
               {kProductVersion, kTranslation}},
        Damage{"child reaching past its parent",
               [](std::string& b) { PutWord(b, EntryAt(b, u"040904E4"), 0xFFF0); },
               {kProductVersion}},
        Damage{"string value reaching past its entry",
               [](std::string& b) { PutWord(b, EntryAt(b, u"ProductVersion") + 2, 0x7FFF); },
               {kProductVersion}},
        Damage{"translation value reaching past its entry",
               [](std::string& b) { PutWord(b, EntryAt(b, u"Translation") + 2, 400); },
               {kTranslation}},
        Damage{"key without its end inside the entry",
               [](std::string& b) { PutWord(b, EntryAt(b, u"Translation"), 6 + 20); },
               {kTranslation}},
        Damage{"type that is neither binary nor text",
               [](std::string& b) { PutWord(b, EntryAt(b, u"VarFileInfo") + 4, 2); },
               {kTranslation}},
        Damage{"every length word at its largest",
               [](std::string& b) {
                   for (const char16_t* key : {u"StringFileInfo", u"040904E4", u"Comments",
                                               u"VarFileInfo", u"Translation"})
                       PutWord(b, EntryAt(b, key), 0xFFFF);
               },
               {kProductVersion, kTranslation}}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // GoogleTest allows only letters, digits and underscores in the name of a case, so "root
        // with another key" becomes root_with_another_key. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char letter : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(letter)) ? letter : '_';
        return name;
    });

TEST(VersionBlockTest, DamageToAStringLeavesItsNeighboursReadable) {
    std::string bytes = SampleBlock();
    // Changes the value length only. The entry's own length at offset 0 stays right, so the walk
    // can still step over this string to the ones beside it.
    PutWord(bytes, EntryAt(bytes, u"ProductVersion") + 2, 0x7FFF);
    const Block block(bytes);
    EXPECT_FALSE(block.Text("ProductVersion"));
    EXPECT_EQ(block.Text("LegalTrademarks"), "");
    EXPECT_EQ(block.Text("Comments"), "A sample program");
}

TEST(VersionBlockTest, ACutBlockAnswersOnlyWhatLiesWhollyInsideIt) {
    const std::pair<std::string, std::u16string> kEntries[] = {
        {kProductVersion, u"ProductVersion"},
        {kTranslation, u"Translation"},
        {"\\StringFileInfo\\040904E4\\LegalTrademarks", u"LegalTrademarks"},
    };
    const std::string whole = SampleBlock();
    // Tries every cut from nothing up to one byte short, including odd lengths and cuts in the
    // middle of a header, a key or a value.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        // As cut, the root claims more than there is.
        const Block cut(whole.substr(0, length));
        EXPECT_EQ(VersionBlockLength(cut.span()), 0u);
        EXPECT_FALSE(cut.Find("\\"));
        // Told the new length, it must still find nothing that was cut off.
        if (length < 2)
            continue;
        // The length word takes two bytes, so shorter cuts are skipped above. With the root's
        // claim now true, the lengths of the entries inside are the only sign that something is
        // missing.
        std::string shortened = whole.substr(0, length);
        PutWord(shortened, 0, static_cast<std::uint16_t>(length));
        const Block claimed(shortened);
        ExpectInside(claimed);
        for (const auto& [path, key] : kEntries) {
            // The end is worked out from the whole block, where the length words are right. An
            // entry at 72 with length 36 ends at 108, so it may be found only in cuts of at least
            // 108 bytes; not finding it is accepted at any length.
            const std::size_t end = EntryAt(whole, key) + WordAt(whole, EntryAt(whole, key));
            if (claimed.Find(path)) {
                EXPECT_LE(end, length) << path;
            }
        }
    }
}

// The units are a u16string and not a pointer, so a case can hold a zero in the middle or half of
// a surrogate pair.
struct Conversion {
    std::u16string units;
    std::string utf8;
};

class Utf16ToUtf8Test : public ::testing::TestWithParam<Conversion> {};

TEST_P(Utf16ToUtf8Test, ConvertsUpToTheFirstZero) {
    const std::string bytes = Utf16(GetParam().units);
    EXPECT_EQ(Utf16ToUtf8(std::as_bytes(std::span(bytes.data(), bytes.size()))), GetParam().utf8);
}

// A surrogate pair becomes one character of four bytes, while a half without its partner becomes
// U+FFFD (EF BF BD) and the unit after it is kept. The strings with an explicit length need it:
// without the 5, the text would already end at the zero when the case is built, and the stop at
// zero would go untested.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16ToUtf8Test,
    ::testing::Values(Conversion{u"", ""}, Conversion{u"1.0.0.0a", "1.0.0.0a"},
                      Conversion{u"\u00A9 2026", "\xC2\xA9 2026"},
                      Conversion{u"\u20AC", "\xE2\x82\xAC"},
                      Conversion{u"\U0001F600", "\xF0\x9F\x98\x80"},
                      Conversion{std::u16string(u"ab\0cd", 5), "ab"},
                      Conversion{std::u16string(1, u'\xD83D'), "\xEF\xBF\xBD"},
                      Conversion{std::u16string(u"\xDE00x", 2), "\xEF\xBF\xBDx"},
                      Conversion{std::u16string(u"\xD83Dx", 2), "\xEF\xBF\xBDx"}));

// Five bytes hold two whole units and one byte over, which must neither become a character nor
// cause a read of a sixth byte.
TEST(VersionBlockTest, AnOddByteAtTheEndOfATextIsIgnored) {
    const std::string bytes = Utf16(u"ok") + "!";
    EXPECT_EQ(Utf16ToUtf8(std::as_bytes(std::span(bytes.data(), bytes.size()))), "ok");
}
