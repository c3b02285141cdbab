#pragma once

// Finds the first line of a long section with a given key without scanning the section.
// An open-addressing table maps each key (matched ignoring case) to the position of its first
// live line and the number of live lines that carry it; the texts themselves stay in the line
// list, so the table costs a few bytes per key.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelk::storage {

class LineList;
class WantedText;

class KeyIndex {
public:
    explicit KeyIndex(const LineList& lines);

    std::int32_t find(const LineList& lines, const WantedText& key) const;
    // Called after a line with this key was stored at position.
    void add(const LineList& lines, std::string_view key, std::int32_t position);
    // Called before the line at position, which carries this key, is removed.
    void remove(const LineList& lines, std::string_view key, std::int32_t position);
    // Whether every key appears on one line only.
    bool keysUnique() const { return repeated_ == 0; }

private:
    struct Slot {
        std::int32_t position = -1;
        std::int32_t lines = 0;
        std::uint32_t hash = 0;
    };

    std::size_t locate(const LineList& lines, const WantedText& key) const;
    void grow();
    void place(const Slot& slot);

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::size_t repeated_ = 0; // keys on more than one line
};

} // namespace zelk::storage
