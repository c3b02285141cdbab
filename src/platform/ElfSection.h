#pragma once

// Finding a named section of an ELF file through its section headers. The file is read
// through a function, so the same search serves a file on disk and an image in memory.
// Every offset, count and size the file states is checked against the file's size before
// it is used; a file that is no ELF file of this machine's byte order, or that lies about
// its layout, has no sections.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zelk::platform {

// Fills `out` with `length` bytes from `offset` of the file; false when it cannot.
using ReadFileBytes = std::function<bool(std::uint64_t offset, std::size_t length, void* out)>;

struct FileRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Where the contents of the section called `name` lie in a file of `fileSize` bytes: 32- and
// 64-bit files in the machine's own byte order. Nothing when there is no such section, when
// it takes no bytes in the file, or when the file's headers do not hold together.
std::optional<FileRange> FindElfSection(const ReadFileBytes& read, std::uint64_t fileSize,
                                        std::string_view name);

} // namespace zelk::platform
