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

// Comparison of text under the user's locale without regard to letter case.
QCollator CaseInsensitiveCollator();

// True when a row's text equals `text` under the collator.
bool HasEqualRow(const QListWidget& list, const QString& text, const QCollator& collator);

// Orders the rows by their text under the collator.
void SortRows(QListWidget& list, const QCollator& collator);
