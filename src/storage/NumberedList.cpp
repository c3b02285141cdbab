#include <charconv>
#include <set>
#include <string>

#include "LineList.h"
#include "StorableText.h"
#include "uBigIni.h"

namespace {

constexpr const char* kCountKey = "Count";

// The number a numbered key stands for: decimal digits with no sign and no leading zero.
std::optional<std::int32_t> entryNumber(std::string_view key) {
    if (key.empty() || key.front() == '0')
        return std::nullopt;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error != std::errc() || end != key.data() + key.size())
        return std::nullopt;
    return number;
}

// The numbered keys from 1 to last that the section holds, each once.
std::set<std::int32_t> presentEntries(const zelk::storage::LineList& lines, std::int32_t last) {
    std::set<std::int32_t> present;
    for (auto position = lines.firstPosition(); position < lines.endPosition();
         position = lines.nextPosition(position)) {
        const auto key = lines.keyAt(position);
        if (!key)
            continue;
        if (const auto number = entryNumber(*key); number && *number <= last)
            present.insert(*number);
    }
    return present;
}

} // namespace

void TBigIniFile::ReadNumberedList(const std::string& section, TStringList& target,
                                   const std::string& defaultEntry) {
    const std::int32_t count = ReadInteger(section, kCountKey, 0);
    if (count > kMostFilledEntries) {
        ReadSparseList(section, count, target, defaultEntry);
        return;
    }
    for (std::int32_t i = 1; i <= count; ++i)
        target.push_back(ReadString(section, std::to_string(i), defaultEntry));
}

// A Count above kMostFilledEntries may be a hand edit claiming billions of entries. Only the
// numbered keys really present are visited, with the default in for the missing numbers before
// and between them and after the last one up to Count, until kMostFilledEntries of those have
// been filled in; later missing numbers are skipped.
void TBigIniFile::ReadSparseList(const std::string& section, std::int32_t count,
                                 TStringList& target, const std::string& defaultEntry) {
    const KeyLine found = FindKey(section, kCountKey, false);
    if (found.lines == nullptr)
        return;
    std::int32_t fillsLeft = kMostFilledEntries;
    std::int64_t next = 1;
    const auto fillUpTo = [&](std::int64_t end) {
        for (; next < end && fillsLeft > 0; ++next, --fillsLeft)
            target.push_back(ReadString(section, std::to_string(next), defaultEntry));
        next = end;
    };
    for (const std::int32_t number : presentEntries(*found.lines, count)) {
        fillUpTo(number);
        target.push_back(ReadString(section, std::to_string(number), defaultEntry));
        next = std::int64_t{number} + 1;
    }
    fillUpTo(std::int64_t{count} + 1);
}

// Rewrites every entry and then compares the whole section with its text from before, so
// that writing back an unchanged list never marks the document changed.
void TBigIniFile::WriteNumberedList(const std::string& section, const TStringList& source) {
    // Every entry is checked before anything changes, so a refused entry leaves the list whole.
    zelk::storage::requireStorable(section, kCountKey, "0");
    for (std::size_t j = 0; j < source.size(); ++j)
        zelk::storage::requireStorable(section, std::to_string(j + 1), source[j]);
    TStringList before;
    ReadSectionValues(section, before);
    const std::int32_t oldCount = ReadInteger(section, kCountKey, 0);
    const auto newCount = static_cast<std::int32_t>(source.size());
    WriteInteger(section, kCountKey, newCount);
    const bool wasModified = Modified();
    DeleteEntries(section, oldCount);
    for (std::int32_t j = 1; j <= newCount; ++j)
        WriteString(section, std::to_string(j), source[static_cast<std::size_t>(j - 1)]);
    if (!wasModified) {
        TStringList after;
        ReadSectionValues(section, after);
        modified_ = after != before;
    }
}

// Deletes the keys 1 to oldCount. A Count far above the section's size is answered by deleting
// the numbered keys that are really there instead of asking for every number up to it.
void TBigIniFile::DeleteEntries(const std::string& section, std::int32_t oldCount) {
    const KeyLine found = FindKey(section, kCountKey, false);
    if (found.lines == nullptr || oldCount <= found.lines->count()) {
        for (std::int32_t i = 1; i <= oldCount; ++i)
            DeleteKey(section, std::to_string(i));
        return;
    }
    for (const std::int32_t number : presentEntries(*found.lines, oldCount))
        DeleteKey(section, std::to_string(number));
}

void SplitFields(TStringList& target, std::string_view text, char delimiter) {
    target.clear();
    while (!text.empty()) {
        const auto at = text.find(delimiter);
        if (at == std::string_view::npos) {
            target.emplace_back(text);
            return;
        }
        target.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
}
