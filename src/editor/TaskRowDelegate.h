#pragma once

// Draws the rows of the task list: 22 pixels high and as wide as the list, on a light or a
// silver background by row parity (the highlight when selected), the row picture at the left
// and the text 30 pixels in, centred vertically. A text too long for the row is shortened in
// the middle, so the end of a path, its file name, stays in view.

#include <QIcon>
#include <QStyledItemDelegate>

class TaskRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kPictureSize = 22;

    TaskRowDelegate(QIcon rowPicture, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QIcon rowPicture_;
};
