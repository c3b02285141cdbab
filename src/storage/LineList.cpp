#include "LineList.h"

#include <cstring>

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

LineList::LineList() = default;
LineList::~LineList() = default;
LineList::LineList(LineList&&) noexcept = default;
LineList& LineList::operator=(LineList&&) noexcept = default;

std::int32_t LineList::nextLive(std::int32_t position) const {
    const auto end = endPosition();
    while (position < end && refs_[static_cast<std::size_t>(position)].offset == kRemoved)
        ++position;
    return position;
}

std::string_view LineList::line(std::int32_t position) const {
    const Ref& ref = refs_[static_cast<std::size_t>(position)];
    return {bytes_.data() + ref.offset, ref.length};
}

std::optional<std::string_view> LineList::keyAt(std::int32_t position) const {
    const Ref& ref = refs_[static_cast<std::size_t>(position)];
    if (ref.offset == kRemoved)
        return std::nullopt;
    const char* text = bytes_.data() + ref.offset;
    const void* equals = std::memchr(text, '=', ref.length);
    if (equals == nullptr)
        return std::nullopt;
    return std::string_view(text,
                            static_cast<std::size_t>(static_cast<const char*>(equals) - text));
}

std::int32_t LineList::findKey(const WantedText& key) {
    if (!index_ && refs_.size() >= kIndexFrom)
        index_ = std::make_unique<KeyIndex>(*this);
    if (index_)
        return index_->find(*this, key);
    for (auto position = firstPosition(); position < endPosition();
         position = nextPosition(position)) {
        const auto candidate = keyAt(position);
        if (candidate && key.matches(*candidate))
            return position;
    }
    return -1;
}

void LineList::append(std::string_view text) {
    const auto position = endPosition();
    refs_.push_back(Ref{bytes_.size(), text.size()});
    bytes_.append(text);
    if (index_) {
        if (const auto key = keyAt(position))
            index_->add(*this, *key, position);
    }
}

void LineList::replace(std::int32_t position, std::string_view text) {
    Ref& ref = refs_[static_cast<std::size_t>(position)];
    const auto oldKey = keyAt(position);
    const void* equals = std::memchr(text.data(), '=', text.size());
    const auto newKey =
        equals == nullptr
            ? std::optional<std::string_view>()
            : text.substr(0,
                          static_cast<std::size_t>(static_cast<const char*>(equals) - text.data()));
    const bool sameKey =
        oldKey.has_value() == newKey.has_value() && (!oldKey || sameText(*oldKey, *newKey));
    if (index_ && !sameKey && oldKey)
        index_->remove(*this, *oldKey, position);

    if (text.size() <= ref.length) {
        bytes_.replace(ref.offset, text.size(), text);
        wastedBytes_ += ref.length - text.size();
    } else {
        wastedBytes_ += ref.length;
        ref.offset = bytes_.size();
        bytes_.append(text);
    }
    ref.length = text.size();

    if (index_ && !sameKey && newKey)
        index_->add(*this, *keyAt(position), position);
    compactIfWasteful();
}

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
    bytes_.clear();
    refs_.clear();
    wastedBytes_ = 0;
    dead_ = 0;
}

void LineList::compactIfWasteful() {
    const bool manyDead = dead_ > kCompactAfterDead && dead_ > count();
    const bool muchWaste = wastedBytes_ > kCompactAfterWaste && wastedBytes_ > bytes_.size() / 2;
    if (!manyDead && !muchWaste)
        return;
    LineList compact;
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
    source.forEach([&](std::string_view text) {
        refs.push_back(Ref{bytes.size(), text.size()});
        bytes.append(text);
    });
    index_.reset();
    bytes_ = std::move(bytes);
    refs_ = std::move(refs);
    wastedBytes_ = 0;
    dead_ = 0;
}

void LineList::takeLoaded(LineList& filled) {
    if (filled.bytes_.size() >= kMoveLoadedFrom &&
        filled.bytes_.size() * 2 >= filled.bytes_.capacity()) {
        *this = std::move(filled);
        filled = LineList();
        return;
    }
    assignCompact(filled);
    filled.clear();
}

void LineList::assign(const TStringList& lines) {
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
