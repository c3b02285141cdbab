/*
 * Keeps a row's stored index and exact path bytes in item data beside the visible text, so sorting
 * uses the text and the accessors use the hidden values.
 */
#include "FileWatchRowItem.h"

#include <QByteArray>
#include <QTreeWidget>

namespace {

constexpr int kStoredIndexRole = Qt::UserRole;
constexpr int kFileBytesRole = Qt::UserRole + 1;

} // namespace

bool FileWatchRowItem::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).toCaseFolded().localeAwareCompare(other.text(column).toCaseFolded()) < 0;
}

int FileWatchRowItem::StoredIndex() const {
    // A row whose index was never set reads as 0, not -1, because toInt gives 0 for missing data.
    return data(0, kStoredIndexRole).toInt();
}

void FileWatchRowItem::SetStoredIndex(int index) {
    setData(0, kStoredIndexRole, index);
}

std::string FileWatchRowItem::FileBytes(int column) const {
    return data(column, kFileBytesRole).toByteArray().toStdString();
}

void FileWatchRowItem::SetFileBytes(int column, const std::string& bytes) {
    const QByteArray path(bytes.data(), static_cast<qsizetype>(bytes.size()));
    setData(column, kFileBytesRole, path);
    // Bytes that are not UTF-8 become replacement characters here, so the path cannot be rebuilt
    // from the text.
    setText(column, QString::fromUtf8(path));
}
