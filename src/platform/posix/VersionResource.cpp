#include "VersionResource.h"

#include "ElfSection.h"
#include "VersionBlock.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

// A block states its length in one 16-bit word.
constexpr std::size_t kLargestBlock = 0xFFFF;

std::size_t Padded(std::size_t bytes) {
    return (bytes + 3) & ~std::size_t{3};
}

// A filled buffer holds the block, padded to four bytes, and then the text area. The string
// whose value starts at byte `o` of the block gets its text at byte 2 * `o` of the area: a
// value of n bytes is n / 2 units, which take at most 3n / 2 bytes of UTF-8 and a zero, and
// the values of two entries never overlap, so neither do their texts.
std::size_t TextAreaBytes(std::size_t blockBytes) {
    return 2 * Padded(blockBytes) + 2;
}

std::size_t BufferBytes(std::size_t blockBytes) {
    return Padded(blockBytes) + TextAreaBytes(blockBytes);
}

class OpenFile {
public:
    explicit OpenFile(const char* name)
        : descriptor_(::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
    ~OpenFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

bool ReadAt(int descriptor, std::uint64_t offset, std::size_t length, void* out) {
    auto* into = static_cast<char*>(out);
    while (length > 0) {
        const ssize_t got = ::pread(descriptor, into, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        offset += static_cast<std::uint64_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

// The version block of the file, or nothing.
std::vector<std::byte> ReadVersionBlock(const char* fileName) {
    if (fileName == nullptr)
        return {};
    // Not blocking: a name may be a pipe, which is then refused below instead of waited on.
    const OpenFile file(fileName);
    struct stat status {};
    if (file.descriptor() < 0 || ::fstat(file.descriptor(), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return {};
    const ReadFileBytes read = [&file](std::uint64_t offset, std::size_t length, void* out) {
        return ReadAt(file.descriptor(), offset, length, out);
    };
    const std::optional<FileRange> section =
        FindElfSection(read, static_cast<std::uint64_t>(status.st_size), kVersionSectionName);
    if (!section)
        return {};
    std::vector<std::byte> bytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(section->size, kLargestBlock)));
    if (!read(section->offset, bytes.size(), bytes.data()))
        return {};
    bytes.resize(VersionBlockLength(bytes));
    return bytes;
}

std::uint16_t BlockLength(const std::byte* buffer) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(buffer[0]) |
                                      std::to_integer<unsigned>(buffer[1]) << 8);
}

} // namespace

std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle) {
    if (handle != nullptr)
        *handle = 0;
    const std::vector<std::byte> block = ReadVersionBlock(fileName);
    return block.empty() ? 0 : static_cast<std::uint32_t>(BufferBytes(block.size()));
}

bool GetFileVersionInfoA(const char* fileName, std::uint32_t /*handle*/, std::uint32_t size,
                         void* data) {
    if (data == nullptr)
        return false;
    // The file is read again: it may have changed since its size was asked for.
    const std::vector<std::byte> block = ReadVersionBlock(fileName);
    if (block.empty() || BufferBytes(block.size()) > size)
        return false;
    auto* buffer = static_cast<std::byte*>(data);
    std::copy(block.begin(), block.end(), buffer);
    std::fill(buffer + block.size(), buffer + BufferBytes(block.size()), std::byte{0});
    return true;
}

bool VerQueryValueA(void* block, const char* subBlock, void** buffer, std::uint32_t* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr)
        return false;
    auto* bytes = static_cast<std::byte*>(block);
    const std::size_t blockBytes = BlockLength(bytes);
    const std::span<const std::byte> versionBlock(bytes, blockBytes);
    const std::optional<VersionItem> item = FindVersionItem(versionBlock, subBlock);
    if (!item)
        return false;
    if (!item->isText) {
        if (item->valueBytes == 0)
            return false;
        *buffer = bytes + item->valueOffset;
        *length = static_cast<std::uint32_t>(item->valueBytes);
        return true;
    }

    const std::string text = Utf16ToUtf8(versionBlock.subspan(item->valueOffset, item->valueBytes));
    const std::size_t place = 2 * item->valueOffset;
    const std::size_t room = TextAreaBytes(blockBytes) - place; // at least 2, as offset <= length
    const std::size_t copied = std::min(text.size(), room - 1);
    auto* into = reinterpret_cast<char*>(bytes + Padded(blockBytes) + place);
    std::memcpy(into, text.data(), copied);
    into[copied] = '\0';
    *buffer = into;
    *length = static_cast<std::uint32_t>(copied + 1);
    return true;
}

} // namespace zelk::platform
