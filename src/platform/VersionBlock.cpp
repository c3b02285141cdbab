#include "VersionBlock.h"

#include <algorithm>

namespace zelk::platform {

namespace {

constexpr std::size_t kHeaderBytes = 6;
constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;

std::size_t AlignToFour(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

std::uint16_t WordAt(std::span<const std::byte> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                      std::to_integer<unsigned>(bytes[offset + 1]) << 8);
}

// One entry as the block states it, already checked against its parent's bounds.
struct Entry {
    std::size_t end = 0;         // first byte after the entry
    std::size_t keyOffset = 0;   // first unit of the key
    std::size_t keyUnits = 0;    // without the zero unit
    std::size_t valueOffset = 0; // first byte of the value
    std::size_t valueBytes = 0;
    std::size_t childrenOffset = 0; // first child, or `end` when there is none
    bool isText = false;
    // False when the key or the value does not fit in the entry: the entry can still be
    // stepped over by its length, but it names nothing.
    bool intact = false;
};

// The entry at `offset`, which must end by `limit` (the end of its parent). Nothing when its
// header does not hold together, so that not even its length can be used.
std::optional<Entry> ReadEntry(std::span<const std::byte> block, std::size_t offset,
                               std::size_t limit) {
    if (limit > block.size() || offset > limit || limit - offset < kHeaderBytes)
        return std::nullopt;
    const std::size_t length = WordAt(block, offset);
    const std::size_t valueLength = WordAt(block, offset + 2);
    const std::uint16_t type = WordAt(block, offset + 4);
    if (length < kHeaderBytes || length > limit - offset || (type != kBinary && type != kText))
        return std::nullopt;

    Entry entry;
    entry.end = offset + length;
    entry.isText = type == kText;
    entry.keyOffset = offset + kHeaderBytes;
    std::size_t unit = entry.keyOffset;
    while (unit + 2 <= entry.end && WordAt(block, unit) != 0)
        unit += 2;
    if (unit + 2 > entry.end)
        return entry; // the key does not end inside the entry
    entry.keyUnits = (unit - entry.keyOffset) / 2;

    entry.valueOffset = AlignToFour(unit + 2);
    entry.valueBytes = entry.isText ? valueLength * 2 : valueLength;
    if (entry.valueBytes == 0) {
        entry.valueOffset = std::min(entry.valueOffset, entry.end);
        entry.childrenOffset = entry.valueOffset;
        entry.intact = true;
        return entry;
    }
    if (entry.valueOffset > entry.end || entry.valueBytes > entry.end - entry.valueOffset)
        return entry; // the value reaches past the entry
    entry.childrenOffset = std::min(AlignToFour(entry.valueOffset + entry.valueBytes), entry.end);
    entry.intact = true;
    return entry;
}

bool KeyIs(std::span<const std::byte> block, const Entry& entry, std::u16string_view key) {
    if (!entry.intact || entry.keyUnits != key.size())
        return false;
    for (std::size_t index = 0; index < key.size(); ++index)
        if (WordAt(block, entry.keyOffset + 2 * index) != key[index])
            return false;
    return true;
}

// Path components are ASCII names; anything else matches no key.
std::optional<std::u16string> KeyOfComponent(std::string_view component) {
    std::u16string key;
    for (const char letter : component) {
        const auto code = static_cast<unsigned char>(letter);
        if (code == 0 || code >= 0x80)
            return std::nullopt;
        key.push_back(static_cast<char16_t>(code));
    }
    return key;
}

std::optional<Entry> ReadRoot(std::span<const std::byte> block) {
    std::optional<Entry> root = ReadEntry(block, 0, block.size());
    if (!root || !KeyIs(block, *root, kVersionRootKey))
        return std::nullopt;
    return root;
}

// The child of `parent` called `key`. Every child takes at least a header's bytes, so the
// walk ends after at most a sixth of the parent's length.
std::optional<Entry> FindChild(std::span<const std::byte> block, const Entry& parent,
                               std::u16string_view key) {
    std::size_t offset = parent.childrenOffset;
    while (offset < parent.end && parent.end - offset >= kHeaderBytes) {
        const std::optional<Entry> child = ReadEntry(block, offset, parent.end);
        if (!child)
            return std::nullopt;
        if (KeyIs(block, *child, key))
            return child;
        offset = AlignToFour(child->end);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | code >> 6));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | code >> 12));
        text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | code >> 18));
        text.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace

std::size_t VersionBlockLength(std::span<const std::byte> bytes) {
    const std::optional<Entry> root = ReadRoot(bytes);
    return root ? root->end : 0;
}

std::optional<VersionItem> FindVersionItem(std::span<const std::byte> block,
                                           std::string_view path) {
    std::optional<Entry> entry = ReadRoot(block);
    while (entry && !path.empty()) {
        const std::size_t separator = path.find('\\');
        const std::string_view component = path.substr(0, separator);
        path =
            separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
        if (component.empty())
            continue; // the leading backslash, or a doubled one
        const std::optional<std::u16string> key = KeyOfComponent(component);
        if (!key)
            return std::nullopt;
        entry = FindChild(block, *entry, *key);
    }
    if (!entry)
        return std::nullopt;
    return VersionItem{entry->valueOffset, entry->valueBytes, entry->isText};
}

std::string Utf16ToUtf8(std::span<const std::byte> text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::string result;
    const std::size_t units = text.size() / 2;
    for (std::size_t index = 0; index < units; ++index) {
        const char32_t unit = WordAt(text, 2 * index);
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < units) {
            const char32_t low = WordAt(text, 2 * (index + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(result, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++index;
                continue;
            }
        }
        AppendUtf8(result, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    return result;
}

} // namespace zelk::platform
