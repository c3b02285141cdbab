#pragma once

// The rows of the task list on screen. Each row keeps the entry's bytes exactly as stored, so
// an entry that is not valid UTF-8 is written back unchanged; its text on screen is the
// UTF-8 reading of those bytes.

#include "uBigIni.h"

#include <QCollator>
#include <QString>

#include <functional>
#include <string>

class QListWidget;
class QListWidgetItem;

// Replaces every row by the entries, in order. No row is current or selected afterwards.
void SetRows(QListWidget& list, const TStringList& entries);

// The entries of all rows, in order, as stored.
TStringList RowEntries(const QListWidget& list);

std::string RowEntry(const QListWidgetItem& row);

void AppendRow(QListWidget& list, const std::string& entry);

// Moves a row to another place. It stays the current row when it was, and keeps its selection.
void MoveRow(QListWidget& list, int from, int to);

// Removes, from the last row to the first, every row for which `doomed` holds.
void RemoveRows(QListWidget& list, const std::function<bool(const QListWidgetItem&)>& doomed);

// Comparison of text under the user's locale without regard to letter case, for sorting.
QCollator CaseInsensitiveCollator();

// True when a row's entry is `entry` but for letter case: both are the same after Unicode's
// simple case folding, letter by letter. Nothing else counts as equal: not a full-width
// letter, a soft hyphen or a ligature, which a collator passes over. An entry that is not
// valid UTF-8 has only its ASCII letters folded and its other bytes compared as they are.
bool HasEqualRow(const QListWidget& list, const std::string& entry);

// Orders the rows by their text under the collator.
void SortRows(QListWidget& list, const QCollator& collator);
