/*
 * Keeps a linear-probing hash table over the lines of a LineList and changes it line by line.
 * Lookups, additions and removals go through locate, which compares hashes first and then the text
 * the list holds at the slot's position. That makes the list part of the table's state: the
 * positions in the slots must name live lines whose text is still in place. Since slots keep their
 * hash, growing and shifting move them without reading text.
 */
#include "KeyIndex.h"

#include "CaseFold.h"
#include "LineList.h"

namespace zelk::storage {

KeyIndex::KeyIndex(const LineList& lines) {
    // The size stays a power of two so that a mask can pick the slot; 17 lines give 64 slots, as
    // 32 is below 34.
    std::size_t capacity = 16;
    while (capacity < static_cast<std::size_t>(lines.count()) * 2)
        capacity *= 2;
    slots_.resize(capacity);
    for (auto position = lines.firstPosition(); position < lines.endPosition();
         position = lines.nextPosition(position)) {
        if (const auto key = lines.keyAt(position))
            add(lines, *key, position);
    }
}

// Index of the slot holding key, or of the empty slot where it would go.
std::size_t KeyIndex::locate(const LineList& lines, const WantedText& key) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t hash = shortHash(key.hash());
    // The probe ends because add keeps at least a quarter of the slots empty.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position < 0)
            return i;
        if (slot.hash == hash && lines.keyMatches(slot.position, key))
            return i;
    }
}

std::int32_t KeyIndex::find(const LineList& lines, const WantedText& key) const {
    return slots_[locate(lines, key)].position;
}

void KeyIndex::add(const LineList& lines, std::string_view key, std::int32_t position) {
    const WantedText wanted(key);
    Slot& slot = slots_[locate(lines, wanted)];
    if (slot.position >= 0) {
        if (++slot.lines == 2)
            ++repeated_;
        // A replaced line can gain a key that already stands further down, so the smaller position
        // wins.
        if (position < slot.position)
            slot.position = position;
        return;
    }
    slot = Slot{position, 1, shortHash(wanted.hash())};
    // With 16 slots the 13th key triggers growth, since 52 exceeds 48.
    if (++used_ * 4 > slots_.size() * 3)
        grow();
}

void KeyIndex::remove(const LineList& lines, std::string_view key, std::int32_t position) {
    const WantedText wanted(key);
    const std::size_t at = locate(lines, wanted);
    Slot& slot = slots_[at];
    if (slot.position < 0)
        return;
    if (--slot.lines > 0) {
        if (slot.lines == 1)
            --repeated_;
        if (slot.position == position) {
            // A hand-edited section may repeat a key; the next line carrying it takes over.
            auto next = lines.nextPosition(position);
            // The removed line was the first with this key, so only later lines need a look.
            while (next < lines.endPosition() && !lines.keyMatches(next, wanted))
                next = lines.nextPosition(next);
            slot.position = next;
        }
        return;
    }
    // Backward-shift deletion keeps every remaining key reachable from its home slot.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = at;
    for (std::size_t i = (hole + 1) & mask; slots_[i].position >= 0; i = (i + 1) & mask) {
        const std::size_t home = slots_[i].hash & mask;
        // An entry may fill the hole unless its home lies after the hole and no further than i,
        // counted around the table: with the hole at 3 and i at 5, home 3 moves and home 4 stays.
        const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (movable) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

void KeyIndex::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.position >= 0)
            place(slot);
    }
}

void KeyIndex::place(const Slot& slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    // Keys in the old table are distinct, so the first empty slot will do and no texts are
    // compared.
    while (slots_[i].position >= 0)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

} // namespace zelk::storage
