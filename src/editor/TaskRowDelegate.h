#pragma once

// Draws the rows of the task list: 22 pixels high, on a light or a silver background by row
// parity (the highlight when selected), the row picture at the left and the text 30 pixels in,
// centred vertically.

#include <QIcon>
#include <QStyledItemDelegate>

class TaskRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kPictureSize = 22;
    // The rows are this wide whatever their text, so the list scrolls sideways this far.
    static constexpr int kScrollWidth = 1000;

    TaskRowDelegate(QIcon rowPicture, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon rowPicture_;
};
