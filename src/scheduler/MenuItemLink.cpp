/*
 * One function copies the action's whole state into the item, called once directly and then at
 * every changed signal.
 */
#include "MenuItemLink.h"

#include <QAction>
#include <QMenu>

QAction* AddLinkedMenuItem(QMenu* menu, QAction* action, const QString& objectName) {
    auto* item = new QAction(menu);
    item->setObjectName(objectName);
    const auto follow = [item, action] {
        item->setText(action->text());
        item->setIcon(action->icon());
        item->setCheckable(action->isCheckable());
        item->setChecked(action->isChecked());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    };
    follow();
    // The item is the context object, so deleting it ends this connection and follow never uses a
    // deleted item.
    QObject::connect(action, &QAction::changed, item, follow);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    menu->addAction(item);
    return item;
}
