// Finding a section of an ELF file: 64- and 32-bit files, many sections, and files whose
// headers lie, which have no sections and are never read outside their bytes.

#include "ElfSection.h"
#include "ElfImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>

using zelk::platform::FileRange;
using zelk::platform::FindElfSection;
using namespace zelk::test;

namespace {

// FindElfSection returns only a range, so the tests cut that range out of the image and compare it
// with these 17 bytes.
const std::string kContents = "the version block";

// Searches the image as a file, failing the test on any read outside it.
std::optional<FileRange> Find(const std::string& image, std::string_view name) {
    // Stands in for a file reader. It holds the image by reference, which is enough because the
    // search ends before Find returns.
    const zelk::platform::ReadFileBytes read = [&image](std::uint64_t offset, std::size_t length,
                                                        void* out) {
        // EXPECT records the failure but carries on, so the same bounds are tested again below
        // before any byte is copied.
        EXPECT_LE(offset, image.size());
        // The min keeps the subtraction from wrapping: offset 100 in a 60-byte image gives 60 - 60
        // = 0, so any length above 0 fails the test.
        EXPECT_LE(length, image.size() - std::min<std::uint64_t>(offset, image.size()));
        // The offset is compared first because the subtraction is only meaningful once offset <=
        // size. Adding offset and length instead could wrap for huge values.
        if (offset > image.size() || length > image.size() - offset)
            return false;
        std::memcpy(out, image.data() + offset, length);
        return true;
    };
    return FindElfSection(read, image.size(), name);
}

// A missing section becomes a text that no section here holds, so the comparison fails with a
// readable message instead of reading an empty optional.
std::string Contents(const std::string& image, const std::optional<FileRange>& range) {
    return range ? image.substr(range->offset, range->size) : "(none)";
}

// The order matters. VersionHeader and NamesHeader find their entries by position, and
// ".zelk_version_old" stands before ".zelk_version" so that a search matching only the beginning
// of a name would return the wrong contents.
const std::vector<SectionToWrite> kSections = {
    {".text", std::string(40, '\x90')},
    {".zelk_version_old", "not this one"},
    {".zelk_version", kContents},
    {".bss", "", SHT_NOBITS},
};

// The type of the value decides how many bytes are overwritten, so callers spell it out:
// Elf64_Half{0} clears 2 bytes, a plain 0 would clear the size of an int. Nothing checks the
// bounds; offset plus that size must lie inside the image.
template <typename Header>
void Patch(std::string& image, std::size_t offset, const Header& value) {
    std::memcpy(image.data() + offset, &value, sizeof value);
}

} // namespace

TEST(ElfSectionTest, FindsTheSectionByItsWholeNameIn64And32BitFiles) {
    for (const std::string& image : {MakeElf64(kSections), MakeElf32(kSections)}) {
        EXPECT_EQ(Contents(image, Find(image, ".zelk_version")), kContents);
        EXPECT_EQ(Contents(image, Find(image, ".zelk_version_old")), "not this one");
        // One letter short of a real name: the comparison must also notice where the stored name
        // goes on.
        EXPECT_FALSE(Find(image, ".zelk_versio"));
        EXPECT_FALSE(Find(image, ".zelk"));
        EXPECT_FALSE(Find(image, ".missing"));
        EXPECT_FALSE(Find(image, ".bss")) << "a section without bytes in the file";
    }
}

// With 0xFF00 sections or more, the count and the names' index move to section 0.
TEST(ElfSectionTest, FollowsTheCountAndNamesIndexKeptInTheFirstSection) {
    ElfLayout layout;
    std::string image = MakeElf64(kSections, &layout);
    Elf64_Ehdr header;
    // Copied before any patching, since the real count and names' index are needed below and are
    // overwritten in the image afterwards.
    std::memcpy(&header, image.data(), sizeof header);
    Elf64_Shdr first{};
    // For kSections the count is 6 (the empty entry 0, the four sections, the name table) and the
    // names' index is 5.
    first.sh_size = header.e_shnum;
    first.sh_link = header.e_shstrndx;
    Patch(image, layout.sectionTable, first);
    // A count of 0 together with a section table tells a reader to take the count from sh_size of
    // section 0; SHN_XINDEX does the same for the names' index and sh_link.
    Patch(image, offsetof(Elf64_Ehdr, e_shnum), Elf64_Half{0});
    Patch(image, offsetof(Elf64_Ehdr, e_shstrndx), Elf64_Half{SHN_XINDEX});
    EXPECT_EQ(Contents(image, Find(image, ".zelk_version")), kContents);
}

// One way to spoil a good image. The text also becomes the name of the test, so it must stay
// distinct after the suite's name function has replaced its punctuation and spaces.
struct Lie {
    const char* what;
    std::function<void(std::string&, const ElfLayout&)> apply;
};

class LyingElfTest : public ::testing::TestWithParam<Lie> {};

TEST_P(LyingElfTest, HasNoSections) {
    ElfLayout layout;
    std::string image = MakeElf64(kSections, &layout);
    // Proves that the untouched image has the section; otherwise a broken builder would make every
    // lie appear to be caught.
    ASSERT_TRUE(Find(image, ".zelk_version"));
    GetParam().apply(image, layout);
    EXPECT_FALSE(Find(image, ".zelk_version"));
}

// Offsets of fields of the version section's header (the fourth of the table).
std::size_t VersionHeader(const ElfLayout& layout, std::size_t field) {
    // Entry 0 is the empty one, so the third section of kSections has index 3. With 64-byte
    // entries, sh_size (field offset 32) lies 3 * 64 + 32 = 224 bytes into the table.
    return layout.sectionTable + 3 * layout.entrySize + field;
}

// The name table's header follows those of the four sections, at index 5. Adding a section to
// kSections moves it, and the names index used in the suite below.
std::size_t NamesHeader(const ElfLayout& layout, std::size_t field) {
    return layout.sectionTable + 5 * layout.entrySize + field;
}

constexpr auto kHuge = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(Files, LyingElfTest,
                         ::testing::Values(
                             Lie{"no ELF mark",
                                 [](std::string& i, const ElfLayout&) { i[1] = 'X'; }},
                             Lie{"the other byte order",
                                 [](std::string& i, const ElfLayout&) {
                                     i[EI_DATA] = ELFDATA2MSB;
                                 }},
                             Lie{"an unknown class",
                                 [](std::string& i, const ElfLayout&) { i[EI_CLASS] = 3; }},
                             Lie{"no section table",
                                 [](std::string& i, const ElfLayout&) {
                                     Patch(i, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off{0});
                                 }},
                             Lie{"section table past the end",
                                 [](std::string& i, const ElfLayout&) {
                                     // The table would start exactly at the end, the first offset
                                     // with no room for even one entry.
                                     Patch(i, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off{i.size()});
                                 }},
                             Lie{"section table where adding wraps",
                                 [](std::string& i, const ElfLayout&) {
                                     // kHuge - 8 is 2^64 - 9; adding one 64-byte header wraps to
                                     // 55, which would pass a check that compares only the sum
                                     // with the file size.
                                     Patch(i, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off{kHuge - 8});
                                 }},
                             Lie{"more sections than the file holds",
                                 [](std::string& i, const ElfLayout&) {
                                     // The largest count below 0xFF00, where reserved values
                                     // begin, so it is still an ordinary count: 65279 headers of
                                     // 64 bytes need about 4 MB.
                                     Patch(i, offsetof(Elf64_Ehdr, e_shnum), Elf64_Half{0xFEFF});
                                 }},
                             Lie{"section headers smaller than a section header",
                                 [](std::string& i, const ElfLayout&) {
                                     Patch(i, offsetof(Elf64_Ehdr, e_shentsize), Elf64_Half{16});
                                 }},
                             Lie{"names index past the table",
                                 [](std::string& i, const ElfLayout&) {
                                     // The table has entries 0 to 5, so 6 is the first index
                                     // outside it.
                                     Patch(i, offsetof(Elf64_Ehdr, e_shstrndx), Elf64_Half{6});
                                 }},
                             Lie{"name table past the end",
                                 [](std::string& i, const ElfLayout& l) {
                                     Patch(i, NamesHeader(l, offsetof(Elf64_Shdr, sh_size)),
                                           Elf64_Xword{kHuge});
                                 }},
                             Lie{"name table without bytes",
                                 [](std::string& i, const ElfLayout& l) {
                                     Patch(i, NamesHeader(l, offsetof(Elf64_Shdr, sh_type)),
                                           Elf64_Word{SHT_NOBITS});
                                 }},
                             Lie{"name past the name table",
                                 [](std::string& i, const ElfLayout& l) {
                                     Patch(i, VersionHeader(l, offsetof(Elf64_Shdr, sh_name)),
                                           Elf64_Word{0xFFFFFF});
                                 }},
                             Lie{"contents past the end",
                                 [](std::string& i, const ElfLayout& l) {
                                     // A size equal to the whole file is plausible by itself; it
                                     // is the section's offset, which is above 0, that pushes the
                                     // end past the file.
                                     Patch(i, VersionHeader(l, offsetof(Elf64_Shdr, sh_size)),
                                           Elf64_Xword{i.size()});
                                 }},
                             Lie{"contents where adding wraps",
                                 [](std::string& i, const ElfLayout& l) {
                                     // With the 17 bytes of contents, 2^64 - 1 + 17 wraps to 16,
                                     // an end that seems to lie inside the file.
                                     Patch(i, VersionHeader(l, offsetof(Elf64_Shdr, sh_offset)),
                                           Elf64_Off{kHuge});
                                 }},
                             Lie{"an extended count beyond the file",
                                 [](std::string& i, const ElfLayout& l) {
                                     // Both patches are needed: the zero sends the reader to
                                     // section 0, and only then is the huge count there looked at.
                                     // Multiplied by the entry size it overflows 64 bits.
                                     Patch(i, offsetof(Elf64_Ehdr, e_shnum), Elf64_Half{0});
                                     Patch(i, l.sectionTable + offsetof(Elf64_Shdr, sh_size),
                                           Elf64_Xword{kHuge});
                                 }}),
                         [](const ::testing::TestParamInfo<Lie>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here: "no
                             // ELF mark" becomes "no_ELF_mark".
                             for (const char letter : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(letter)) ? letter
                                                                                          : '_';
                             return name;
                         });

TEST(ElfSectionTest, EveryCutOfAFileIsSearchedWithoutReadingPastItsEnd) {
    for (const std::string& whole : {MakeElf64(kSections), MakeElf32(kSections)}) {
        // Starts with the empty file and stops one byte short of the whole one. Whether a cut
        // still has the section is left open; the reader in Find fails the test on a read past the
        // cut.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const std::string cut = whole.substr(0, length);
            if (const auto range = Find(cut, ".zelk_version")) {
                EXPECT_LE(range->offset + range->size, length);
            }
        }
    }
}

// Any one byte of the headers set to a few telling values: the search still stays inside the
// file, and a section it reports lies inside the file.
TEST(ElfSectionTest, ABrokenHeaderByteNeverLeadsOutsideTheFile) {
    ElfLayout layout;
    const std::string whole = MakeElf64(kSections, &layout);
    std::vector<std::size_t> places;
    for (std::size_t offset = 0; offset < sizeof(Elf64_Ehdr); ++offset)
        places.push_back(offset);
    // From the section table to the end of the image, so every section header is covered as well
    // as the file header.
    for (std::size_t offset = layout.sectionTable; offset < whole.size(); ++offset)
        places.push_back(offset);
    for (const std::size_t offset : places) {
        // Zero, the smallest count, both sides of the sign bit, and all bits set: the bytes most
        // likely to upset sizes, offsets and signed arithmetic.
        for (const char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
            std::string broken = whole;
            broken[offset] = value;
            if (const auto range = Find(broken, ".zelk_version")) {
                // Offset and size are checked one after the other rather than as a sum, because a
                // broken byte can make them so large that the sum wraps to a small number.
                EXPECT_LE(range->offset, broken.size());
                EXPECT_LE(range->size, broken.size() - range->offset);
            }
        }
    }
}
