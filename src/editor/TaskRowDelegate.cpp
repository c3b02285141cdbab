#include "TaskRowDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <utility>

namespace {

const QColor kEvenRow(0xF6, 0xF6, 0xF6);
const QColor kOddRow(0xC0, 0xC0, 0xC0);
constexpr int kPictureLeft = 4;
constexpr int kTextGap = 8;

} // namespace

TaskRowDelegate::TaskRowDelegate(QIcon rowPicture, QObject* parent)
    : QStyledItemDelegate(parent), rowPicture_(std::move(rowPicture)) {}

void TaskRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const QRect& rect = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The highlight is the same whether or not the list has the focus.
    const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
                              : index.row() % 2 == 0 ? kEvenRow
                                                     : kOddRow;
    painter->save();
    painter->fillRect(rect, background);
    rowPicture_.paint(painter,
                      QRect(rect.left() + kPictureLeft, rect.top(), kPictureSize, kPictureSize));

    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Active, selected ? QPalette::HighlightedText
                                                                    : QPalette::WindowText));
    const int textLeft = rect.left() + kPictureSize + kTextGap;
    const int textTop = rect.top() + (rect.height() - option.fontMetrics.height()) / 2;
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                       Qt::ElideMiddle, rect.right() - textLeft);
    painter->drawText(QPoint(textLeft, textTop + option.fontMetrics.ascent()), text);

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}

// A row asks for no width: a list in list mode stretches every row over its whole viewport, so
// the rows follow the list's width, with or without a vertical scroll bar, and never make it
// scroll sideways.
QSize TaskRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, kPictureSize};
}
