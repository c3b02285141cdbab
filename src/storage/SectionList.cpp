/*
 * Keeps the sections in a vector and finds them by name, trying the starting index and its
 * neighbour first, then a hash table in long lists or a wrapping scan. The table is built by the
 * first call that needs it. Add extends a table that exists, while removals discard it because
 * they shift the indexes it stores. A repeated name sets duplicates_, which sends Find back to the
 * scan until the table is dropped.
 */
#include "SectionList.h"

#include "CaseFold.h"

using zelk::storage::shortHash;
using zelk::storage::WantedText;

namespace {

// Below this many sections a scan costs less than keeping a name index.
constexpr std::int32_t kIndexFrom = 9;

} // namespace

std::int32_t TSectionList::Add(std::string name) {
    sections_.push_back(Section{std::move(name), {}});
    if (indexed_)
        indexName(Count() - 1);
    return Count() - 1;
}

void TSectionList::Delete(std::int32_t index) {
    sections_.erase(sections_.begin() + index);
    dropNameIndex();
}

void TSectionList::Clear() {
    sections_ = std::vector<Section>();
    dropNameIndex();
}

// Moves the kept sections forward over the dropped ones and cuts off the tail in one step. With
// flags {false, true, false}, section 2 moves to place 1 and one section is erased. The flags must
// cover every section.
void TSectionList::RemoveFlagged(const std::vector<bool>& flags) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (flags[i])
            continue;
        // Skipped while nothing has been dropped yet, as the section would be moved onto itself.
        if (kept != i)
            sections_[kept] = std::move(sections_[i]);
        ++kept;
    }
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(kept), sections_.end());
    dropNameIndex();
}

std::int32_t TSectionList::IndexOf(std::string_view name) {
    const std::int32_t found = Find(name, LastIndex);
    if (found >= 0)
        LastIndex = found;
    return found;
}

std::int32_t TSectionList::Find(std::string_view name, std::int32_t start) const {
    const std::int32_t count = Count();
    if (count == 0)
        return -1;
    if (start < 0 || start >= count)
        start = 0;
    const WantedText wanted(name);
    // Consecutive lookups mostly ask for the same section again, or for the next one.
    if (wanted.matches(Name(start)))
        return start;
    const std::int32_t after = (start + 1) % count;
    if (wanted.matches(Name(after)))
        return after;
    if (count >= kIndexFrom) {
        buildNameIndex();
        // With unique names the table's answer does not depend on start. With duplicates it would,
        // because the match nearest after start has to win, so the scan below decides.
        if (!duplicates_) {
            const std::size_t mask = slots_.size() - 1;
            const std::uint32_t hash = shortHash(wanted.hash());
            // An empty slot ends the probe and proves the name absent. The table is at most half
            // full, so there is one to reach.
            for (std::size_t i = hash & mask; slots_[i].index >= 0; i = (i + 1) & mask) {
                if (slots_[i].hash == hash && wanted.matches(Name(slots_[i].index)))
                    return slots_[i].index;
            }
            return -1;
        }
    }
    for (std::int32_t i = (start + 1) % count; i != start; i = (i + 1) % count) {
        if (wanted.matches(Name(i)))
            return i;
    }
    return -1;
}

bool TSectionList::HasDuplicateNames() const {
    buildNameIndex();
    return duplicates_;
}

void TSectionList::buildNameIndex() const {
    if (indexed_)
        return;
    indexed_ = true;
    for (std::int32_t i = 0; i < Count(); ++i)
        indexName(i);
}

void TSectionList::indexName(std::int32_t index) const {
    // Nine sections indexed at once get 64 slots, the first power of two from 16 up that is at
    // least 9 * 4. Those last until index 32, where 33 * 2 exceeds 64. The power of two lets the
    // mask stand in for a modulo.
    if ((static_cast<std::size_t>(index) + 1) * 2 > slots_.size()) {
        // Rebuilt at twice the size, which also keeps the table at most half full.
        std::size_t capacity = 16;
        while (capacity < static_cast<std::size_t>(Count()) * 4)
            capacity *= 2;
        slots_.assign(capacity, NameSlot{});
        for (std::int32_t i = 0; i < index; ++i) {
            const std::size_t mask = slots_.size() - 1;
            const std::uint32_t hash = shortHash(zelk::storage::foldedHash(Name(i)));
            std::size_t at = hash & mask;
            while (slots_[at].index >= 0)
                at = (at + 1) & mask;
            slots_[at] = NameSlot{i, hash};
        }
    }
    const WantedText wanted(Name(index));
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t hash = shortHash(wanted.hash());
    std::size_t at = hash & mask;
    for (; slots_[at].index >= 0; at = (at + 1) & mask) {
        if (slots_[at].hash == hash && wanted.matches(Name(slots_[at].index))) {
            // The later section gets no slot, and the flag stays set until dropNameIndex.
            duplicates_ = true;
            return;
        }
    }
    slots_[at] = NameSlot{index, hash};
}

void TSectionList::dropNameIndex() {
    slots_ = {};
    indexed_ = false;
    duplicates_ = false;
}
