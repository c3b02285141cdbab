#include "FileWatchMerge.h"

#include "FileWatchEntry.h"

std::optional<std::size_t> FindStoredEntry(const TStringList& stored, std::size_t index,
                                           const std::string& original) {
    if (index < stored.size() && stored[index] == original)
        return index;
    for (std::size_t at = 0; at < stored.size(); ++at) {
        if (stored[at] == original)
            return at;
    }
    return std::nullopt;
}

namespace {

// The stamp of the stored entry at `at` when it is the same watched and action file as the
// row's and no other row has taken it.
std::optional<std::int32_t> TakeStamp(const FileWatchRow& row, const TStringList& storedNow,
                                      std::size_t at, std::vector<bool>& taken) {
    if (at >= storedNow.size() || taken[at])
        return std::nullopt;
    const auto entry = ParseFileWatchEntry(storedNow[at]);
    if (!entry || entry->watchedFile != row.watchedFile || entry->actionFile != row.actionFile)
        return std::nullopt;
    const auto stamp = StampValue(entry->stampText);
    if (stamp)
        taken[at] = true;
    return stamp;
}

} // namespace

TStringList EntriesForRows(const std::vector<FileWatchRow>& rows, const TStringList& storedNow) {
    std::vector<std::optional<std::int32_t>> storedStamps(rows.size());
    std::vector<bool> taken(storedNow.size(), false);
    // Each untouched row first looks at its own position, then at any other, so a row that
    // kept its place is never robbed by a twin further up.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].storedIndex >= 0)
            storedStamps[row] = TakeStamp(rows[row], storedNow,
                                          static_cast<std::size_t>(rows[row].storedIndex), taken);
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t at = 0;
             rows[row].storedIndex >= 0 && !storedStamps[row] && at < storedNow.size(); ++at)
            storedStamps[row] = TakeStamp(rows[row], storedNow, at, taken);
    }

    TStringList entries;
    entries.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const FileWatchRow& shown = rows[row];
        entries.push_back(
            storedStamps[row]
                ? FormatFileWatchEntry(shown.watchedFile, *storedStamps[row], shown.actionFile)
                : FormatFileWatchEntry(shown.watchedFile, shown.stampText, shown.actionFile));
    }
    return entries;
}
