// The program's version block, put in as its version resource, read back through the system's
// version calls: every value equals what the block walker that serves Linux finds in the block
// the build wrote.

#include "VersionResource.h"
#include "VersionBlock.h"

#include "ProgramFile.h"
#include "TempDir.h"
#include "Win32Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <vector>

using namespace zelk::test;
namespace platform = zelk::platform;

namespace {

// Each value is fetched along two routes and the results are compared as strings: Queried asks the
// version calls about a program file, Walked searches the block file with FindVersionItem.
// ExpectTheWrittenBlock does this for the root, the translation table and the listed names, and
// the tests apply it to the running program and to a copy of it. In Queried the order is fixed:
// size, then filling the buffer, then queries into it.
constexpr char kStrings[] = "\\StringFileInfo\\040904E4\\";
constexpr const char* kStringNames[] = {
    "Comments",         "CompanyName", "FileDescription", "InternalName", "LegalCopyright",
    "OriginalFilename", "ProductName", "ProductVersion",  "FileVersion",  "LegalTrademarks"};

// A file that cannot be read gives an empty block, which ExpectTheWrittenBlock rejects before it
// compares anything.
std::vector<std::byte> WrittenBlock() {
    const std::string bytes = ReadFile(ZELK_VERSION_BLOCK_FILE);
    std::vector<std::byte> block(bytes.size());
    std::memcpy(block.data(), bytes.data(), bytes.size());
    return block;
}

// What the block walker finds under path: the bytes of a binary value, the UTF-8 of a string.
std::string Walked(std::span<const std::byte> block, const std::string& path) {
    const auto item = platform::FindVersionItem(block, path);
    if (!item)
        return "(none)";
    // The item's offset counts from the start of the whole block, not from the item.
    const auto value = block.subspan(item->valueOffset, item->valueBytes);
    if (item->isText)
        return platform::Utf16ToUtf8(value);
    return std::string(reinterpret_cast<const char*>(value.data()), value.size());
}

// What the system answers for path in a buffer filled from the file.
std::string Queried(std::vector<char>& buffer, const std::string& path, bool isText) {
    void* value = nullptr;
    std::uint32_t length = 0;
    // Walked uses the same "(none)" for an item it does not find, so absence compares equal on
    // both routes.
    if (!platform::VerQueryValueA(buffer.data(), path.c_str(), &value, &length))
        return "(none)";
    const auto* bytes = static_cast<const char*>(value);
    // Binary values may hold zero bytes, so their end comes from the length and not from a null.
    if (!isText)
        return std::string(bytes, length);
    // For text the length counts the closing null: "1.0" must report 4.
    EXPECT_EQ(std::strlen(bytes) + 1, length) << path;
    return std::string(bytes);
}

void ExpectTheWrittenBlock(const std::string& programFile) {
    // Starting at 1 makes it visible that the size call sets the handle to 0.
    std::uint32_t handle = 1;
    const std::uint32_t size = platform::GetFileVersionInfoSizeA(programFile.c_str(), &handle);
    ASSERT_GT(size, 0u) << programFile;
    EXPECT_EQ(handle, 0u);
    std::vector<char> buffer(size);
    ASSERT_TRUE(platform::GetFileVersionInfoA(programFile.c_str(), 0, size, buffer.data()));

    const std::vector<std::byte> block = WrittenBlock();
    ASSERT_FALSE(block.empty());
    // The path of a single backslash asks for the fixed, binary part of the version information,
    // hence false for text.
    EXPECT_EQ(Queried(buffer, "\\", false), Walked(block, "\\"));
    EXPECT_EQ(Queried(buffer, "\\VarFileInfo\\Translation", false),
              Walked(block, "\\VarFileInfo\\Translation"));
    for (const char* name : kStringNames) {
        // For the first name this gives "\StringFileInfo\040904E4\Comments".
        const std::string path = std::string(kStrings) + name;
        EXPECT_EQ(Queried(buffer, path, true), Walked(block, path)) << path;
    }
    // A name that is not in the block must fail the query instead of returning some other value.
    EXPECT_EQ(Queried(buffer, std::string(kStrings) + "NoSuchName", true), "(none)");
}

TEST(VersionResource, TheProgramsOwnBlockReadsAsWritten) {
    ExpectTheWrittenBlock(platform::ProgramFilePath());
}

TEST(VersionResource, ReadsAProgramInAFolderWithANonAsciiName) {
    const TempDir dir;
    const std::filesystem::path folder = dir.path() / Path("Programme für Ånd");
    std::filesystem::create_directory(folder);
    const std::filesystem::path copy = folder / "zelkTask.exe";
    // The resource is part of the executable, so the copy carries the same block although its file
    // name differs.
    std::filesystem::copy_file(Path(platform::ProgramFilePath()), copy);
    ExpectTheWrittenBlock(Utf8(copy));
}

TEST(VersionResource, FileWithoutBlockAnswersNothing) {
    const TempDir dir;
    const std::filesystem::path text = dir.path() / "notes.txt";
    WriteFile(text, "no version here");
    std::uint32_t handle = 0;
    // A readable file without a version resource and a missing file both answer 0, the value that
    // stands for no size.
    EXPECT_EQ(platform::GetFileVersionInfoSizeA(Utf8(text).c_str(), &handle), 0u);
    EXPECT_EQ(platform::GetFileVersionInfoSizeA(Utf8(dir.path() / "missing.exe").c_str(), &handle),
              0u);
    char buffer[64] = {};
    // The call must also fail for a caller who skips the size query and brings a buffer of its
    // own.
    EXPECT_FALSE(platform::GetFileVersionInfoA(Utf8(text).c_str(), 0, sizeof buffer, buffer));
}

} // namespace
