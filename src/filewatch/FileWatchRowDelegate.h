#pragma once

// Draws the rows of the file watch list: the colours come from the dialog's custom draw
// handler, set before each cell is drawn; the cell is then drawn as usual, with a grid line
// along its right and bottom edges.

#include <QStyledItemDelegate>

#include <functional>

class FileWatchRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using CustomDraw = std::function<void(QStyleOptionViewItem& option, const QModelIndex& index)>;

    FileWatchRowDelegate(CustomDraw customDraw, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    CustomDraw customDraw_;
};
