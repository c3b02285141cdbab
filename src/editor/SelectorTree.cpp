#include "SelectorTree.h"

#include <QKeyEvent>

SelectorTree::SelectorTree(QWidget* parent) : QTreeWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One column, so a selected item is a selected row; selecting by item lets a screen
    // reader's "toggle" on a node select that node (by row it would select the node with the
    // same row number under its own parent at the top of the tree).
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

QItemSelectionModel::SelectionFlags SelectorTree::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    if (event != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return QItemSelectionModel::NoUpdate;
    }
    return QTreeWidget::selectionCommand(index, event);
}
