/*
 * Stores lines as refs_ entries pointing into bytes_, and keeps the waste counts and the optional
 * index in step with changes. Appending writes at the end of the block, replacing reuses the old
 * place when the text fits, and erasing only marks the entry. Where an index exists, a key is
 * taken out before its text goes and put in after the new text is stored, since KeyIndex reads
 * texts back through this list. replace and erase end with a check that may rebuild the list,
 * which renumbers positions and drops the index.
 */
#include "LineList.h"

#include <cstring>
#include <stdexcept>

#include "CaseFold.h"
#include "KeyIndex.h"

namespace zelk::storage {

namespace {

// Below this many lines a plain scan beats building and keeping an index.
constexpr std::size_t kIndexFrom = 17;
constexpr std::int32_t kCompactAfterDead = 32;
constexpr std::size_t kCompactAfterWaste = 4096;
// Blocks from this size on come straight from the system, so spare room is never touched.
constexpr std::size_t kMoveLoadedFrom = 256 * 1024;

} // namespace

// Defined here because destroying index_ needs KeyIndex to be complete, and the header only
// declares it.
LineList::LineList() = default;
LineList::~LineList() = default;
LineList::LineList(LineList&&) noexcept = default;
LineList& LineList::operator=(LineList&&) noexcept = default;

std::int32_t LineList::nextLive(std::int32_t position) const {
    const auto end = endPosition();
    // Gives endPosition() when no live line is left, which ends the callers' loops.
    while (position < end && refs_[static_cast<std::size_t>(position)].offset == kRemoved)
        ++position;
    return position;
}

std::string_view LineList::line(std::int32_t position) const {
    const Ref& ref = refs_[static_cast<std::size_t>(position)];
    return {bytes_.data() + ref.offset, ref.length};
}

LineList::Ref LineList::describe(std::size_t offset, std::string_view text) {
    // Lengths are kept in 31 bits; no line of a settings file comes near.
    if (text.size() > kNonAsciiKey - 1)
        throw std::length_error("a line longer than 2 GiB");
    const void* equals = std::memchr(text.data(), '=', text.size());
    std::uint32_t key = kNoKey;
    if (equals != nullptr) {
        const auto length =
            static_cast<std::size_t>(static_cast<const char*>(equals) - text.data());
        // The "=" takes a byte itself, so the key is at most 0x7FFFFFFE long and cannot turn into
        // kNoKey even with the flag added; "Name=5" gives 4.
        key = static_cast<std::uint32_t>(length);
        if (!isAscii(text.substr(0, length)))
            key |= kNonAsciiKey;
    }
    return Ref{offset, static_cast<std::uint32_t>(text.size()), key};
}

std::optional<std::string_view> LineList::keyAt(std::int32_t position) const {
    const Ref& ref = refs_[static_cast<std::size_t>(position)];
    if (ref.offset == kRemoved || ref.key == kNoKey)
        return std::nullopt;
    return std::string_view(bytes_.data() + ref.offset, ref.key & ~kNonAsciiKey);
}

bool LineList::keyMatches(std::int32_t position, const WantedText& key) const {
    const Ref& ref = refs_[static_cast<std::size_t>(position)];
    if (ref.offset == kRemoved || ref.key == kNoKey)
        return false;
    const std::string_view candidate(bytes_.data() + ref.offset, ref.key & ~kNonAsciiKey);
    return key.matches(candidate, (ref.key & kNonAsciiKey) == 0);
}

std::int32_t LineList::findKey(const WantedText& key) {
    // Removed lines count towards the threshold too, and an index once built stays, however few
    // lines remain, until the list is cleared or rebuilt.
    if (!index_ && refs_.size() >= kIndexFrom)
        index_ = std::make_unique<KeyIndex>(*this);
    if (index_) {
        // While no key is repeated, any matching line is the first one, so the line after
        // the previous hit can answer without a trip through the table.
        if (index_->keysUnique() && lastFound_ >= 0 && lastFound_ < endPosition()) {
            const auto next = nextPosition(lastFound_);
            if (next < endPosition() && keyMatches(next, key))
                return lastFound_ = next;
        }
        const auto found = index_->find(*this, key);
        if (found >= 0)
            lastFound_ = found;
        return found;
    }
    for (auto position = firstPosition(); position < endPosition();
         position = nextPosition(position)) {
        if (keyMatches(position, key))
            return position;
    }
    return -1;
}

void LineList::append(std::string_view text) {
    const auto position = endPosition();
    // The offset is the block's size before the text goes in, so this must run ahead of the
    // append.
    refs_.push_back(describe(bytes_.size(), text));
    bytes_.append(text);
    if (index_) {
        if (const auto key = keyAt(position))
            index_->add(*this, *key, position);
    }
}

void LineList::replace(std::int32_t position, std::string_view text) {
    Ref& ref = refs_[static_cast<std::size_t>(position)];
    // oldKey points into bytes_, so it has to be compared and taken out of the index before the
    // new text overwrites it.
    const auto oldKey = keyAt(position);
    Ref updated = describe(ref.offset, text);
    const auto newKey = updated.key == kNoKey ? std::optional<std::string_view>()
                                              : text.substr(0, updated.key & ~kNonAsciiKey);
    const bool sameKey =
        oldKey.has_value() == newKey.has_value() && (!oldKey || sameText(*oldKey, *newKey));
    if (index_ && !sameKey && oldKey)
        index_->remove(*this, *oldKey, position);

    // Putting "Width=80" over "Width=1024" stays in place and wastes 2 bytes; the entry then owns
    // 8, so a later 10-byte text goes to the end and wastes those 8.
    if (text.size() <= ref.length) {
        bytes_.replace(ref.offset, text.size(), text);
        wastedBytes_ += ref.length - text.size();
    } else {
        wastedBytes_ += ref.length;
        updated.offset = bytes_.size();
        bytes_.append(text);
    }
    ref = updated;

    if (index_ && !sameKey && newKey)
        index_->add(*this, *keyAt(position), position);
    // Comes last, as it may replace refs_ and leave ref dangling.
    compactIfWasteful();
}

// position must name a live line; erasing it twice would count the line and its bytes as dead
// twice.
void LineList::erase(std::int32_t position) {
    if (index_) {
        if (const auto key = keyAt(position))
            index_->remove(*this, *key, position);
    }
    Ref& ref = refs_[static_cast<std::size_t>(position)];
    wastedBytes_ += ref.length;
    ref.offset = kRemoved;
    ++dead_;
    compactIfWasteful();
}

void LineList::clear() {
    index_.reset();
    lastFound_ = -1;
    bytes_.clear();
    refs_.clear();
    wastedBytes_ = 0;
    dead_ = 0;
}

void LineList::compactIfWasteful() {
    // Of 100 lines, the 51st erase compacts, as 51 exceeds the 49 left; short lists wait until 33
    // are dead.
    const bool manyDead = dead_ > kCompactAfterDead && dead_ > count();
    // 5000 wasted bytes in a block of 9000 are enough, in a block of 12000 they are not.
    const bool muchWaste = wastedBytes_ > kCompactAfterWaste && wastedBytes_ > bytes_.size() / 2;
    if (!manyDead && !muchWaste)
        return;
    LineList compact;
    // The new list starts without an index, so the next findKey on a long list builds one from the
    // new positions.
    compact.assignCompact(*this);
    *this = std::move(compact);
}

void LineList::assignCompact(const LineList& source) {
    std::size_t size = 0;
    source.forEach([&size](std::string_view text) { size += text.size(); });
    std::string bytes;
    bytes.reserve(size);
    std::vector<Ref> refs;
    refs.reserve(static_cast<std::size_t>(source.count()));
    for (auto position = source.firstPosition(); position < source.endPosition();
         position = source.nextPosition(position)) {
        // Length and key marks carry over and only the offset changes, so no text is examined
        // again.
        Ref ref = source.refs_[static_cast<std::size_t>(position)];
        ref.offset = bytes.size();
        refs.push_back(ref);
        bytes.append(source.line(position));
    }
    // The allocations are done by now, so one that fails leaves the list as it was.
    index_.reset();
    lastFound_ = -1;
    bytes_ = std::move(bytes);
    refs_ = std::move(refs);
    wastedBytes_ = 0;
    dead_ = 0;
}

bool LineList::takeLoaded(LineList& filled) {
    // 300 KiB in a 500 KiB buffer move over; in a 700 KiB buffer they are copied, as less than
    // half of it is used.
    if (filled.bytes_.size() >= kMoveLoadedFrom &&
        filled.bytes_.size() * 2 >= filled.bytes_.capacity()) {
        *this = std::move(filled);
        // Moving copies the plain counters but does not reset them, so filled is replaced whole.
        filled = LineList();
        return true;
    }
    assignCompact(filled);
    filled.clear();
    return false;
}

void LineList::reserve(std::size_t bytes, std::size_t lines) {
    bytes_.reserve(bytes);
    refs_.reserve(lines);
}

void LineList::assign(const TStringList& lines) {
    // Clearing first also drops the index, so the appends below have none to maintain.
    clear();
    std::size_t size = 0;
    for (const auto& text : lines)
        size += text.size();
    bytes_.reserve(size);
    refs_.reserve(lines.size());
    for (const auto& text : lines)
        append(text);
}

TStringList LineList::toStringList() const {
    TStringList lines;
    lines.reserve(static_cast<std::size_t>(count()));
    appendTo(lines);
    return lines;
}

void LineList::appendTo(TStringList& target) const {
    forEach([&target](std::string_view text) { target.emplace_back(text); });
}

} // namespace zelk::storage
