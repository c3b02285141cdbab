#pragma once

// The file watch list is written by the monitor and by the editor while the other may be
// part way through its own work. Each writes into the list as it is stored at that moment,
// changing only what it has itself looked at, so neither puts back an older copy.

#include "FileWatchEntry.h"
#include "uBigIni.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Where an entry that read `original` when it was loaded, at position index, is stored now:
// at index when that entry still reads so, else at the first entry that does. Nothing when
// no entry reads so any more: it was edited or removed meanwhile.
std::optional<std::size_t> FindStoredEntry(const TStringList& stored, std::size_t index,
                                           const std::string& original);

// The entries to store for the rows, in their order. A row loaded from the file and left
// alone takes the stamp that the file holds now for the same watched and action file (the
// monitor may have stored a newer one while the dialog was open, and its action has run for
// it); every other row keeps the stamp it shows.
TStringList EntriesForRows(const std::vector<FileWatchRow>& rows, const TStringList& storedNow);
