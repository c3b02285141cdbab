#pragma once

// The tree of schedule events. Its selection is the event whose task list is shown: a click,
// Enter or Space on a node, or a screen reader's selection, chooses it. The arrow keys move
// only the focus, so a keyboard user can pass over the groups to the event wanted while the
// marked node and the list on screen still agree.

#include <QTreeWidget>

class SelectorTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit SelectorTree(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
