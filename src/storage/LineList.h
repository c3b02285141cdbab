#pragma once

// The raw lines of one section, in order. The texts sit back to back in one block per section
// rather than one allocation per line, which keeps a large file's memory close to its size.
// Removing a line only marks it; the block is compacted once the dead part outweighs the live
// part. A key index is built the first time a long list is searched and is kept up to date by
// every later change, so lookups in big sections do not scan from the start.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uBigIni.h"

namespace zelk::storage {

class KeyIndex;
class WantedText;

class LineList {
public:
    LineList();
    ~LineList();
    LineList(LineList&&) noexcept;
    LineList& operator=(LineList&&) noexcept;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    std::int32_t count() const { return static_cast<std::int32_t>(refs_.size()) - dead_; }
    bool empty() const { return count() == 0; }

    // Positions run over live and removed lines alike and stay valid until the next change.
    std::int32_t firstPosition() const { return nextLive(0); }
    std::int32_t nextPosition(std::int32_t position) const { return nextLive(position + 1); }
    std::int32_t endPosition() const { return static_cast<std::int32_t>(refs_.size()); }

    std::string_view line(std::int32_t position) const;
    // The text before the first "=" of a live line; nothing for a removed line or a line
    // without "=".
    std::optional<std::string_view> keyAt(std::int32_t position) const;
    bool keyMatches(std::int32_t position, const WantedText& key) const;

    // Position of the first live line whose key matches, or -1.
    std::int32_t findKey(const WantedText& key);

    void append(std::string_view text);
    void replace(std::int32_t position, std::string_view text);
    void erase(std::int32_t position);
    // Removes every line; the storage is kept for reuse.
    void clear();

    // Replaces the content by the live lines of source, stored without spare room.
    void assignCompact(const LineList& source);
    // Takes the lines a loader gathered in filled: a big list moves over as it is, since its
    // unused tail costs address space only; a small one is copied without spare room and
    // filled is cleared for the next section. True when filled lost its storage.
    bool takeLoaded(LineList& filled);
    // Room for this many bytes of text and lines, so that a loader filling a big section
    // never copies it to grow.
    void reserve(std::size_t bytes, std::size_t lines);
    void assign(const TStringList& lines);
    TStringList toStringList() const;
    void appendTo(TStringList& target) const;

    template <class Visit>
    void forEach(Visit&& visit) const {
        for (auto position = firstPosition(); position < endPosition();
             position = nextPosition(position))
            visit(line(position));
    }

private:
    // Where a line's text lies, and what its key is like, so that a scan for a key mostly
    // decides on lengths without touching the text.
    struct Ref {
        std::size_t offset;
        std::uint32_t length;
        std::uint32_t key; // kNoKey, or the key's length, with kNonAsciiKey when it has such bytes
    };
    static constexpr std::size_t kRemoved = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFF;
    static constexpr std::uint32_t kNonAsciiKey = 0x80000000;

    static Ref describe(std::size_t offset, std::string_view text);
    std::int32_t nextLive(std::int32_t position) const;
    void compactIfWasteful();

    std::string bytes_;
    std::vector<Ref> refs_;
    std::size_t wastedBytes_ = 0;
    std::int32_t dead_ = 0;
    std::unique_ptr<KeyIndex> index_;
    // Where the last indexed lookup landed; numbered lists are read key after key.
    std::int32_t lastFound_ = -1;
};

} // namespace zelk::storage
