#pragma once

// Writing a version block (the layout is described in VersionBlock.h): the build makes the
// program's own block with it, and the tests make blocks of their choosing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk::version {

// One entry and everything beneath it.
struct BlockEntry {
    std::string key; // ASCII
    bool isText = false;
    std::vector<std::byte> binary;   // the value of a binary entry
    std::optional<std::string> text; // the value of a text entry, UTF-8; none for no value
    std::vector<BlockEntry> children;

    static BlockEntry Binary(std::string key, std::vector<std::byte> value,
                             std::vector<BlockEntry> children = {});
    static BlockEntry Text(std::string key, std::optional<std::string> value,
                           std::vector<BlockEntry> children = {});
};

// The entry's bytes: header, key, value and children, each padded to four bytes.
std::vector<std::byte> WriteBlock(const BlockEntry& root);

using VersionNumber = std::array<std::uint16_t, 4>;

// "1.0.0.19" as its four parts; nothing unless it is four numbers of 0 to 65535.
std::optional<VersionNumber> ParseVersion(std::string_view text);

// What a program's version block says.
struct VersionValues {
    VersionNumber fileVersion{};
    VersionNumber productVersion{};
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    std::vector<std::pair<std::string, std::string>> strings; // name and value, in order
};

// The standard block: "VS_VERSION_INFO" with the fixed part, one string table named after
// the translation, and a translation table of that one pair.
BlockEntry StandardBlock(const VersionValues& values);

} // namespace zelk::version
