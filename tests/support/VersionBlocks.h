#pragma once

// Version blocks for tests: a sample block, program files that carry one, and the means to
// find and damage its entries.

#include "ElfImage.h"
#include "VersionBlockWriter.h"
#include "VersionResource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::test {

// Values unlike the program's own, with text beyond ASCII.
inline version::VersionValues SampleValues() {
    version::VersionValues values;
    values.fileVersion = {2, 5, 0, 7};
    values.productVersion = {2, 5, 0, 0};
    values.language = 0x0409;
    values.codePage = 0x04E4;
    values.strings = {
        {"Comments", "A sample program"},
        {"CompanyName", "Sample Maker"},
        {"FileDescription", "Sample \xE2\x80\x93 Task Scheduler"}, // an en dash
        {"LegalCopyright", "Copyright \xC2\xA9 2026 Sample Maker"},
        {"ProductVersion", "2.5.0.0b"},
        {"LegalTrademarks", ""},
    };
    return values;
}

inline std::string BlockBytes(const version::BlockEntry& root) {
    const std::vector<std::byte> bytes = version::WriteBlock(root);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::string SampleBlock() {
    return BlockBytes(version::StandardBlock(SampleValues()));
}

// A 64-bit program file holding `block` in the version section, between other sections.
inline std::string ProgramWithBlock(const std::string& block, unsigned type = SHT_PROGBITS) {
    return MakeElf64({{".text", std::string(24, '\x90')},
                      {platform::kVersionSectionName, block, type},
                      {".data", "data"}});
}

// Offset of the entry whose key is `key` (the first one, when several are).
inline std::size_t EntryAt(const std::string& block, std::u16string_view key) {
    std::string pattern;
    for (const char16_t unit : key) {
        pattern.push_back(static_cast<char>(unit & 0xFF));
        pattern.push_back(static_cast<char>(unit >> 8));
    }
    pattern.append(2, '\0');
    const std::size_t found = block.find(pattern);
    return found == std::string::npos ? found : found - 6;
}

inline std::uint16_t WordAt(const std::string& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

inline void PutWord(std::string& bytes, std::size_t offset, std::uint16_t word) {
    bytes[offset] = static_cast<char>(word & 0xFF);
    bytes[offset + 1] = static_cast<char>(word >> 8);
}

} // namespace zelk::test
