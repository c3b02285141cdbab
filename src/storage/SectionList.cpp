#include "SectionList.h"

#include "CaseFold.h"

using zelk::storage::folded;
using zelk::storage::WantedText;

namespace {

// Below this many sections a scan costs less than keeping a name index.
constexpr std::int32_t kIndexFrom = 9;

} // namespace

std::int32_t TSectionList::Add(std::string name) {
    if (indexed_ && !byName_.try_emplace(folded(name), Count()).second)
        duplicates_ = true;
    sections_.push_back(Section{std::move(name), {}});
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

void TSectionList::RemoveFlagged(const std::vector<bool>& flags) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (flags[i])
            continue;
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
        if (!duplicates_) {
            zelk::storage::foldInto(name, scratch_);
            const auto hit = byName_.find(scratch_);
            return hit == byName_.end() ? -1 : hit->second;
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
    byName_.reserve(sections_.size());
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!byName_.try_emplace(folded(Name(i)), i).second)
            duplicates_ = true;
    }
    indexed_ = true;
}

void TSectionList::dropNameIndex() {
    byName_ = {};
    indexed_ = false;
    duplicates_ = false;
}
