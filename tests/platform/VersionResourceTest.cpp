// The version calls on program files: the block is found and copied, its strings come back as
// UTF-8 each in a place of its own, and files without a well-formed block have none.

#include "VersionResource.h"
#include "TempDir.h"
#include "VersionBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace zelk::platform;
using namespace zelk::test;

namespace {

// A program file's version block as the calls give it.
struct Filled {
    std::uint32_t size = 0;
    // Answers to Query point into this buffer, so they last only as long as the Filled object they
    // came from.
    std::vector<std::byte> buffer;

    explicit Filled(const std::string& file) {
        // Starts at a value other than zero, so the check below shows that the call really writes
        // the handle.
        std::uint32_t handle = 7;
        size = GetFileVersionInfoSizeA(file.c_str(), &handle);
        EXPECT_EQ(handle, 0u);
        if (size == 0)
            return;
        buffer.resize(size);
        // EXPECT and not ASSERT, because ASSERT returns from the function with a value and cannot
        // be used in a constructor.
        EXPECT_TRUE(GetFileVersionInfoA(file.c_str(), handle, size, buffer.data()));
    }

    bool Query(const std::string& path, void*& item, std::uint32_t& length) {
        return VerQueryValueA(buffer.data(), path.c_str(), &item, &length);
    }

    // Takes the answer as a half-open range: one that ends exactly at the end of the buffer is
    // still inside.
    bool Inside(const void* item, std::uint32_t length) const {
        const auto* at = static_cast<const std::byte*>(item);
        return at >= buffer.data() && at + length <= buffer.data() + buffer.size();
    }
};

class VersionResourceTest : public ::testing::Test {
protected:
    std::string Program(const std::string& name, const std::string& bytes) const {
        const std::string path = temp_.file(name);
        writeBytes(path, bytes);
        return path;
    }
    const TempDir& temp() const { return temp_; }

private:
    TempDir temp_;
};

} // namespace

// The size asked for is larger than the block, since the buffer also has to hold the strings as
// UTF-8. The block itself must lie unchanged at the start, which the memcmp checks.
TEST_F(VersionResourceTest, CopiesTheBlockAndAnswersItsPaths) {
    Filled filled(Program("sample", ProgramWithBlock(SampleBlock())));
    ASSERT_GT(filled.size, SampleBlock().size());
    EXPECT_EQ(std::memcmp(filled.buffer.data(), SampleBlock().data(), SampleBlock().size()), 0);

    void* item = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(filled.Query("\\", item, length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_TRUE(filled.Inside(item, length));
    EXPECT_EQ(static_cast<const VS_FIXEDFILEINFO*>(item)->dwProductVersionMS, 0x00020005u);

    ASSERT_TRUE(filled.Query("\\VarFileInfo\\Translation", item, length));
    EXPECT_EQ(length, 4u);
    // The second word of the pair. With 0x0409 before it, it spells 040904E4, the name of the
    // string table in the paths.
    EXPECT_EQ(static_cast<const std::uint16_t*>(item)[1], 0x04E4);

    EXPECT_FALSE(filled.Query("\\StringFileInfo\\040904E4\\Missing", item, length));
}

// Every string keeps its text while the others are asked for: no two share a place.
TEST_F(VersionResourceTest, StringsComeBackAsUtf8EachInAPlaceOfItsOwn) {
    // The added strings strain the room for converted text. Euros has 200 units, 400 bytes in the
    // block, but needs 600 bytes as UTF-8 and one for its zero, so room measured by the UTF-16
    // size would be too small.
    zelk::version::VersionValues values = SampleValues();
    values.strings.emplace_back("Long", std::string(300, 'x'));
    std::string euros;
    for (int count = 0; count < 200; ++count)
        euros += "\xE2\x82\xAC"; // three bytes of UTF-8 from one UTF-16 unit
    values.strings.emplace_back("Euros", euros);
    values.strings.emplace_back("Faces", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    Filled filled(
        Program("strings", ProgramWithBlock(BlockBytes(zelk::version::StandardBlock(values)))));
    ASSERT_GT(filled.size, 0u);

    std::map<std::string, const char*> texts;
    for (const auto& [name, value] : values.strings) {
        void* item = nullptr;
        std::uint32_t length = 0;
        ASSERT_TRUE(filled.Query("\\StringFileInfo\\040904E4\\" + name, item, length)) << name;
        EXPECT_TRUE(filled.Inside(item, length)) << name;
        // The length counts bytes of UTF-8 with the terminating zero: 301 for Long, 601 for Euros
        // and 9 for the two characters of Faces.
        EXPECT_EQ(length, value.size() + 1) << name;
        texts[name] = static_cast<const char*>(item);
    }
    // Compared in a second loop, after the last query, because a later answer written over an
    // earlier one would not show while each is checked as it arrives.
    for (const auto& [name, value] : values.strings)
        EXPECT_EQ(texts[name], value) << name;
}

TEST_F(VersionResourceTest, TheBufferMustHoldTheBlockAndItsTextArea) {
    const std::string file = Program("sample", ProgramWithBlock(SampleBlock()));
    const std::uint32_t size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::byte> buffer(size, std::byte{0x5A});
    // One byte less than the size asked for is refused, although the block alone would fit, as the
    // text area after it counts too.
    EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size - 1, buffer.data()));
    EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size, nullptr));
    EXPECT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, buffer.data()));
}

TEST_F(VersionResourceTest, AFileThatChangedSinceItsSizeWasAskedIsReadAsItIsNow) {
    const std::string file = Program("changing", ProgramWithBlock(SampleBlock()));
    const std::uint32_t size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
    zelk::version::VersionValues larger = SampleValues();
    larger.strings.emplace_back("Extra", std::string(200, 'e'));
    // The file now needs more than the buffer sized for its old content. The call has to measure
    // the file again and refuse, as copying by the new size would run past the buffer.
    writeBytes(file, ProgramWithBlock(BlockBytes(zelk::version::StandardBlock(larger))));
    std::vector<std::byte> buffer(size);
    EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size, buffer.data()));
    writeBytes(file, "");
    EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, size, buffer.data()));
}

TEST_F(VersionResourceTest, FilesWithoutAWellFormedBlockHaveNone) {
    std::string damaged = SampleBlock();
    // The root claims eight bytes more than the section holds, so the block cannot be taken at its
    // word.
    PutWord(damaged, 0, static_cast<std::uint16_t>(damaged.size() + 8));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here: a call that simply opened the file would hang the test.
    ASSERT_EQ(::mkfifo(temp().file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(temp().file("folder").c_str(), 0700), 0);

    const std::map<std::string, std::string> files = {
        {"missing file", temp().file("missing")},
        {"folder", temp().file("folder")},
        {"pipe, which must not be waited on", temp().file("pipe")},
        {"empty file", Program("empty", "")},
        {"text file", Program("text", "[Scheduler]\r\nEnabled=1\r\n")},
        {"program without the section", Program("plain", MakeElf64({{".text", "code"}}))},
        {"system program", "/bin/true"},
        {"block claiming more than its section", Program("damaged", ProgramWithBlock(damaged))},
        {"block that is no version block",
         Program("other",
                 ProgramWithBlock(BlockBytes(zelk::version::BlockEntry::Binary("OTHER", {}))))},
        {"section without bytes", Program("nobits", ProgramWithBlock(SampleBlock(), SHT_NOBITS))},
    };
    // Both calls are tried on each file, the second with a buffer of ample size, so its refusal
    // comes from the file and not from a lack of room. The handle must be zeroed on failure as
    // well.
    for (const auto& [what, file] : files) {
        std::uint32_t handle = 7;
        EXPECT_EQ(GetFileVersionInfoSizeA(file.c_str(), &handle), 0u) << what;
        EXPECT_EQ(handle, 0u) << what;
        std::vector<std::byte> buffer(4096);
        EXPECT_FALSE(GetFileVersionInfoA(file.c_str(), 0, 4096, buffer.data())) << what;
    }
    EXPECT_EQ(GetFileVersionInfoSizeA(nullptr, nullptr), 0u);
}

// The section may hold more than the block, as a linker pads it; the block's own length counts.
TEST_F(VersionResourceTest, BytesAfterTheBlockInItsSectionAreNotPartOfIt) {
    // Twelve zero bytes follow the block in the section. They must neither make the block count as
    // malformed nor disturb the search for its strings.
    Filled filled(Program("padded", ProgramWithBlock(SampleBlock() + std::string(12, '\0'))));
    ASSERT_GT(filled.size, 0u);
    void* item = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(filled.Query("\\StringFileInfo\\040904E4\\ProductVersion", item, length));
    EXPECT_STREQ(static_cast<const char*>(item), "2.5.0.0b");
}
