/*
 * Colours each cell before Qt draws it and rules its edges afterwards. The base paint calls
 * initStyleOption itself, so the handler takes effect without a call here.
 */
#include "FileWatchRowDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <utility>

FileWatchRowDelegate::FileWatchRowDelegate(CustomDraw customDraw, QObject* parent)
    : QStyledItemDelegate(parent), customDraw_(std::move(customDraw)) {}

void FileWatchRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Runs after the base has filled the option from the model, which could otherwise overwrite
    // the handler's colours.
    customDraw_(*option, index);
}

void FileWatchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const auto grid =
        static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget));
    painter->save();
    painter->setPen(QColor::fromRgba(grid));
    const QRect& cell = option.rect;
    // The edges of a QRect lie inside it: a cell at x 0 that is 300 wide gets this line at x 299.
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
}
