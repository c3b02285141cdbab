#pragma once

// A menu item bound to an action: it shows the action's caption, picture, check mark and
// enabled state, follows every change of them, and runs the action when chosen.

#include <QString>

class QAction;
class QMenu;

QAction* AddLinkedMenuItem(QMenu* menu, QAction* action, const QString& objectName);
