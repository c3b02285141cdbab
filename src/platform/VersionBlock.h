#pragma once

// Walking a version block: the tree of entries in which a program describes its version.
// Every entry is
//   WORD wLength       bytes of the whole entry with its children, without padding after it
//   WORD wValueLength  length of the value: bytes for a binary value, UTF-16 units for text
//   WORD wType         0 binary, 1 text
//   key                UTF-16, ending with a zero unit
//   padding to a multiple of four bytes from the start of the block, the value, padding
//   children, each starting at a multiple of four
// The root entry is called "VS_VERSION_INFO" and holds the fixed part as its value; beneath
// it "StringFileInfo" holds string tables and "VarFileInfo" the translation table.
//
// Nothing read from a block is trusted. An entry that does not fit in its parent, or states a
// length shorter than its header, ends the walk with "not found"; an entry whose key or value
// reaches past its own end names nothing, while its neighbours stay readable. No byte outside
// the block is ever read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelk::platform {

inline constexpr std::u16string_view kVersionRootKey = u"VS_VERSION_INFO";

// Where the value of one entry lies in the block.
struct VersionItem {
    std::size_t valueOffset = 0; // from the start of the block
    std::size_t valueBytes = 0;
    bool isText = false; // the value is UTF-16 text
};

// Bytes taken by the block at the start of `bytes`: the root entry's length when the root is
// a well-formed "VS_VERSION_INFO" entry that fits in `bytes`; 0 otherwise.
std::size_t VersionBlockLength(std::span<const std::byte> bytes);

// The entry that `path` names: "\" is the root, "\VarFileInfo\Translation" the translation
// table, "\StringFileInfo\040904E4\ProductVersion" one string. Keys match exactly, letter
// case included. Nothing when the path names no entry or the block lies on the way there.
std::optional<VersionItem> FindVersionItem(std::span<const std::byte> block, std::string_view path);

// Little-endian UTF-16 text up to its first zero unit (or its end), as UTF-8. A unit that
// pairs with nothing becomes U+FFFD.
std::string Utf16ToUtf8(std::span<const std::byte> text);

} // namespace zelk::platform
