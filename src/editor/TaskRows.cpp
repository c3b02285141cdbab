/*
 * Keeps each task entry twice in its row: as text to show and as raw bytes under a role of its
 * own. Equality and export use the bytes; sorting uses the text and carries the bytes along.
 * SetRows and SortRows rebuild the items, so pointers to the old ones dangle, while MoveRow keeps
 * the item itself.
 */
#include "TaskRows.h"

#include "CaseFold.h"

#include <QByteArray>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QStringDecoder>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kEntryBytesRole = Qt::UserRole;

// Invalid bytes show as replacement characters, from which the entry could not be rebuilt; hence
// the second copy.
std::unique_ptr<QListWidgetItem> NewRow(const std::string& entry) {
    const QByteArray bytes(entry.data(), static_cast<qsizetype>(entry.size()));
    auto row = std::make_unique<QListWidgetItem>(QString::fromUtf8(bytes));
    row->setData(kEntryBytesRole, bytes);
    return row;
}

std::optional<QString> ValidUtf8(const std::string& bytes) {
    // The flag keeps a leading byte order mark as a character, so an entry with one differs from
    // the same entry without it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // The decoder is lazy: the conversion to QString does the work, so hasError must be asked
    // after it.
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Qt's case folding is Unicode's simple one: one letter to one letter, so "ﬁ" stays a ligature
// and "ß" stays apart from "ss", where the full folding would merge them.
bool SameButForLetterCase(const std::string& a, const std::string& b) {
    const auto textA = ValidUtf8(a);
    const auto textB = ValidUtf8(b);
    // If either entry fails to decode, both are compared by their bytes, so replacement characters
    // cannot make different entries look equal.
    if (textA && textB)
        return textA->toCaseFolded() == textB->toCaseFolded();
    return zelk::storage::folded(a) == zelk::storage::folded(b);
}

} // namespace

void SetRows(QListWidget& list, const TStringList& entries) {
    list.clear();
    // Filling a hidden view and showing it again lays the rows out once instead of per row.
    list.setUpdatesEnabled(false);
    for (const std::string& entry : entries)
        list.addItem(NewRow(entry).release());
    list.setUpdatesEnabled(true);
}

TStringList RowEntries(const QListWidget& list) {
    TStringList entries;
    entries.reserve(static_cast<std::size_t>(list.count()));
    for (int index = 0; index < list.count(); ++index)
        entries.push_back(RowEntry(*list.item(index)));
    return entries;
}

std::string RowEntry(const QListWidgetItem& row) {
    return row.data(kEntryBytesRole).toByteArray().toStdString();
}

void AppendRow(QListWidget& list, const std::string& entry) {
    list.addItem(NewRow(entry).release());
}

void MoveRow(QListWidget& list, int from, int to) {
    // This and the selection must be read before takeItem, which loses both. The row must exist,
    // as its item is used unchecked.
    const bool wasCurrent = list.currentRow() == from;
    QListWidgetItem* row = list.item(from);
    const bool wasSelected = row->isSelected();
    list.takeItem(from);
    // The target counts after the removal: in A B C D, moving 1 to 3 leaves A C D, then gives A C
    // D B.
    list.insertItem(to, row);
    // An item can be selected only once it is back in the list. NoUpdate then moves the current
    // row without changing the selection.
    row->setSelected(wasSelected);
    if (wasCurrent)
        list.setCurrentRow(to, QItemSelectionModel::NoUpdate);
}

void RemoveRows(QListWidget& list, const std::function<bool(const QListWidgetItem&)>& doomed) {
    // Going backwards, a removal shifts only rows already tested. takeItem gives up ownership,
    // hence the delete.
    for (int index = list.count() - 1; index >= 0; --index) {
        if (doomed(*list.item(index)))
            delete list.takeItem(index);
    }
}

QCollator CaseInsensitiveCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

bool HasEqualRow(const QListWidget& list, const std::string& entry) {
    for (int index = 0; index < list.count(); ++index) {
        if (SameButForLetterCase(RowEntry(*list.item(index)), entry))
            return true;
    }
    return false;
}

void SortRows(QListWidget& list, const QCollator& collator) {
    struct Row {
        QString text;
        std::string entry;
    };
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(list.count()));
    for (int index = 0; index < list.count(); ++index) {
        const QListWidgetItem& row = *list.item(index);
        rows.push_back({row.text(), RowEntry(row)});
    }
    // A stable sort keeps the order of texts the collator finds equal, such as "a.sh" and "A.sh".
    std::stable_sort(rows.begin(), rows.end(), [&collator](const Row& a, const Row& b) {
        return collator.compare(a.text, b.text) < 0;
    });
    TStringList sorted;
    sorted.reserve(rows.size());
    for (Row& row : rows)
        sorted.push_back(std::move(row.entry));
    SetRows(list, sorted);
}
