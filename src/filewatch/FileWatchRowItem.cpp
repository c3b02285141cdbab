#include "FileWatchRowItem.h"

#include <QTreeWidget>

bool FileWatchRowItem::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).toCaseFolded().localeAwareCompare(other.text(column).toCaseFolded()) < 0;
}

int FileWatchRowItem::StoredIndex() const {
    return data(0, Qt::UserRole).toInt();
}

void FileWatchRowItem::SetStoredIndex(int index) {
    setData(0, Qt::UserRole, index);
}
