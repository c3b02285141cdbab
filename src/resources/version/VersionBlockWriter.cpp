/*
 * Turns a tree of entries into the bytes of a Windows version resource. StandardBlock builds the
 * tree from the program's values, and WriteBlock walks it depth first, with every entry appended
 * to one shared byte vector. An entry reserves its header, writes its key, value and children, and
 * then goes back to fill in the lengths, which are known only by then. Padding is measured from
 * the start of that vector, so the root has to begin at offset 0.
 */
#include "VersionBlockWriter.h"

#include "VersionResource.h"

#include <charconv>
#include <stdexcept>

namespace zelk::version {

namespace {

// The fixed part's usual values for a program without special flags. No operating system
// code of the format names Linux, so the system is "unknown" (0).
constexpr std::uint32_t kStructureVersion = 0x00010000;
constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kOperatingSystemUnknown = 0;
constexpr std::uint32_t kApplication = 1;

// The low byte goes first whatever the building machine's own byte order: 0x04B0 becomes B0 04.
void AppendWord(std::vector<std::byte>& out, std::uint16_t word) {
    out.push_back(static_cast<std::byte>(word & 0xFF));
    out.push_back(static_cast<std::byte>(word >> 8));
}

void AppendDword(std::vector<std::byte>& out, std::uint32_t dword) {
    AppendWord(out, static_cast<std::uint16_t>(dword & 0xFFFF));
    AppendWord(out, static_cast<std::uint16_t>(dword >> 16));
}

// Overwrites two bytes that must exist already. The word arrives as a size_t so that a length over
// 65535 is caught here rather than cut short.
void PutWord(std::vector<std::byte>& out, std::size_t offset, std::size_t word) {
    if (word > 0xFFFF)
        throw std::length_error("a version block entry is longer than 65535 bytes");
    out[offset] = static_cast<std::byte>(word & 0xFF);
    out[offset + 1] = static_cast<std::byte>(word >> 8);
}

void PadToFour(std::vector<std::byte>& out) {
    while (out.size() % 4 != 0)
        out.push_back(std::byte{0});
}

// Gives 0 for a byte that cannot lead a sequence: a continuation byte (0x80 to 0xBF) or anything
// from 0xF8 up.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// The code point of the UTF-8 sequence at the start of `text` and its length; nothing when the
// sequence is broken, too long for its code point, or names no character.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text) {
    // Both tables are indexed by sequence length; length 0 is turned away before either is used.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || length > text.size())
        return std::nullopt;
    char32_t code = lead & kLeadBits[length];
    for (std::size_t next = 1; next < length; ++next) {
        const auto follow = static_cast<unsigned char>(text[next]);
        if ((follow & 0xC0) != 0x80)
            return std::nullopt;
        // Each following byte adds six bits: E2 82 AC starts as 0x2, grows to 0x82 and ends as
        // 0x20AC.
        code = code << 6 | (follow & 0x3F);
    }
    // The smallest value for the length rules out overlong forms: C0 80 decodes to 0, below the
    // 0x80 that two bytes must reach.
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return std::nullopt;
    return std::pair{code, length};
}

// A byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const auto decoded = DecodeUtf8(text);
        if (!decoded) {
            result.push_back(u'\uFFFD');
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still decoded.
            text.remove_prefix(1);
            continue;
        }
        const auto [code, length] = *decoded;
        // Code points past 16 bits need a surrogate pair: U+1F600 leaves 0xF600, which splits into
        // D83D and DE00.
        if (code >= 0x10000) {
            result.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
        text.remove_prefix(length);
    }
    return result;
}

void AppendText(std::vector<std::byte>& out, std::string_view text) {
    for (const char16_t unit : Utf8ToUtf16(text))
        AppendWord(out, unit);
    AppendWord(out, 0);
}

void WriteEntry(std::vector<std::byte>& out, const BlockEntry& entry) {
    const std::size_t start = out.size();
    // Room for three words, filled in at the end: entry length, value length and type. The place
    // is remembered as an offset because the vector may move as it grows.
    out.resize(start + 6);
    AppendText(out, entry.key);
    PadToFour(out);
    std::size_t valueLength = 0;
    // A text entry without a value writes nothing and keeps length 0, whereas an empty string
    // still writes its terminator and counts 1.
    if (entry.isText && entry.text) {
        const std::size_t valueStart = out.size();
        AppendText(out, *entry.text);
        // Text is measured in 16-bit units with the terminator, binary values in bytes.
        valueLength = (out.size() - valueStart) / 2;
    } else if (!entry.isText) {
        out.insert(out.end(), entry.binary.begin(), entry.binary.end());
        valueLength = entry.binary.size();
    }
    for (const BlockEntry& child : entry.children) {
        // Padding comes before a child, so it counts in the parent's length but not in that of the
        // sibling before it. Key "A" with text "BC" takes 6 + 4 bytes, 2 of padding and 6 of
        // value: its length is 18, and the next sibling starts 20 bytes after it did.
        PadToFour(out);
        WriteEntry(out, child);
    }
    PutWord(out, start, out.size() - start);
    PutWord(out, start + 2, valueLength);
    PutWord(out, start + 4, entry.isText ? 1 : 0);
}

std::uint32_t High(const VersionNumber& number) {
    return static_cast<std::uint32_t>(number[0]) << 16 | number[1];
}

std::uint32_t Low(const VersionNumber& number) {
    return static_cast<std::uint32_t>(number[2]) << 16 | number[3];
}

// Thirteen dwords, 52 bytes, in the order the format fixes; readers find the fields by position,
// so none may be moved or left out.
std::vector<std::byte> FixedPart(const VersionValues& values) {
    std::vector<std::byte> fixed;
    for (const std::uint32_t field :
         {platform::kFixedInfoSignature, kStructureVersion, High(values.fileVersion),
          Low(values.fileVersion), High(values.productVersion), Low(values.productVersion),
          kFlagsMask, std::uint32_t{0}, kOperatingSystemUnknown, kApplication, std::uint32_t{0},
          std::uint32_t{0}, std::uint32_t{0}})
        AppendDword(fixed, field);
    return fixed;
}

// Leading zeros are kept, so the result is four digits long for any word: 0x409 gives "0409".
std::string HexWord(std::uint16_t word) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(kDigits[word >> shift & 0xF]);
    return text;
}

} // namespace

BlockEntry BlockEntry::Binary(std::string key, std::vector<std::byte> value,
                              std::vector<BlockEntry> children) {
    return BlockEntry{std::move(key), false, std::move(value), std::nullopt, std::move(children)};
}

BlockEntry BlockEntry::Text(std::string key, std::optional<std::string> value,
                            std::vector<BlockEntry> children) {
    return BlockEntry{std::move(key), true, {}, std::move(value), std::move(children)};
}

std::vector<std::byte> WriteBlock(const BlockEntry& root) {
    std::vector<std::byte> out;
    WriteEntry(out, root);
    return out;
}

std::optional<VersionNumber> ParseVersion(std::string_view text) {
    VersionNumber number{};
    for (std::size_t part = 0; part < number.size(); ++part) {
        const char* const end = text.data() + text.size();
        // The target is 16 bits wide, so 65536 is reported as out of range; a sign or a space is
        // refused as well.
        const auto [next, error] = std::from_chars(text.data(), end, number[part]);
        if (error != std::errc() || next == text.data())
            return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(next - text.data()));
        if (part + 1 < number.size()) {
            if (text.empty() || text.front() != '.')
                return std::nullopt;
            text.remove_prefix(1);
        }
    }
    // Text left after the fourth number makes it no version: "1.0.0.19.2" still holds ".2" here.
    if (!text.empty())
        return std::nullopt;
    return number;
}

BlockEntry StandardBlock(const VersionValues& values) {
    std::vector<BlockEntry> strings;
    for (const auto& [name, value] : values.strings)
        strings.push_back(BlockEntry::Text(name, value));
    // Language comes first here and in the string table's name below, and the two must agree for
    // readers to find the strings: 0x0409 and 0x04B0 give the bytes 09 04 B0 04 and the name
    // "040904B0".
    std::vector<std::byte> translation;
    AppendWord(translation, values.language);
    AppendWord(translation, values.codePage);

    return BlockEntry::Binary(
        "VS_VERSION_INFO", FixedPart(values),
        {BlockEntry::Text("StringFileInfo", std::nullopt,
                          {BlockEntry::Text(HexWord(values.language) + HexWord(values.codePage),
                                            std::nullopt, std::move(strings))}),
         BlockEntry::Text("VarFileInfo", std::nullopt,
                          {BlockEntry::Binary("Translation", std::move(translation))})});
}

} // namespace zelk::version
