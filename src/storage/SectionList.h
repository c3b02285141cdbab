#pragma once

// The sections of a document in order, each a name (without brackets) with its line list.
// Duplicate names are allowed at this level; the loader merges them away before anyone looks
// a section up. Lookups start at a caller's index and wrap, and the first match wins; once the
// list is long, a name index answers instead of a scan, which gives the same section as long
// as names are unique (while they are not, the scan is used).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LineList.h"

class TSectionList {
public:
    // Where the next IndexOf starts.
    std::int32_t LastIndex = 0;

    std::int32_t Count() const { return static_cast<std::int32_t>(sections_.size()); }
    const std::string& Name(std::int32_t index) const { return at(index).name; }
    zelk::storage::LineList& Lines(std::int32_t index) { return at(index).lines; }
    const zelk::storage::LineList& Lines(std::int32_t index) const { return at(index).lines; }

    // Appends a section with no lines and returns its index.
    std::int32_t Add(std::string name);
    void Delete(std::int32_t index);
    void Clear();
    // Removes every section whose flag is set; the others keep their order.
    void RemoveFlagged(const std::vector<bool>& flags);

    // Searches from LastIndex to the end, then from the start; a match becomes LastIndex.
    std::int32_t IndexOf(std::string_view name);
    // Index of the first matching section met going from start to the end and then on from 0;
    // -1 when none matches. A start outside the list counts as 0.
    std::int32_t Find(std::string_view name, std::int32_t start) const;

    bool HasDuplicateNames() const;

private:
    struct Section {
        std::string name;
        zelk::storage::LineList lines;
    };

    Section& at(std::int32_t index) { return sections_[static_cast<std::size_t>(index)]; }
    const Section& at(std::int32_t index) const {
        return sections_[static_cast<std::size_t>(index)];
    }
    // The name index: open addressing over section indexes, keyed by the folded name's hash.
    struct NameSlot {
        std::int32_t index = -1;
        std::uint32_t hash = 0;
    };
    void buildNameIndex() const;
    void indexName(std::int32_t index) const;
    void dropNameIndex();

    std::vector<Section> sections_;
    mutable std::vector<NameSlot> slots_;
    mutable bool indexed_ = false;
    mutable bool duplicates_ = false;
};
