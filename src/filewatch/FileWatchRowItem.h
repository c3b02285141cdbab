#pragma once

// One row of the file watch list. Rows sort by the text of a column without regard to letter
// case, in the user's language, and remember which stored entry they were loaded from. A path
// keeps its exact bytes, which need not be UTF-8; its text on screen is their UTF-8 reading.

#include <QTreeWidgetItem>

#include <string>

class FileWatchRowItem : public QTreeWidgetItem {
public:
    explicit FileWatchRowItem(QTreeWidget* list) : QTreeWidgetItem(list, UserType) {}

    bool operator<(const QTreeWidgetItem& other) const override;

    // Position of the entry the row was loaded from; -1 for a row added or edited.
    int StoredIndex() const;
    void SetStoredIndex(int index);

    // A path column: its bytes, and its text made from them.
    std::string FileBytes(int column) const;
    void SetFileBytes(int column, const std::string& bytes);
};
