#pragma once

// The schedule events as the editor numbers them, and the tree of nodes that names them in
// three groups. Each node carries the number of the event whose task list it shows.

#include <QIcon>
#include <QList>
#include <QString>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

// The event number before the first task list is loaded; it names no section.
inline constexpr int kNoEvent = -1;

// The configuration section that holds an event's task list; empty for a number that names
// no event.
std::string EventSection(int eventNumber);

// Adds the fixed nodes to an empty tree, with their pictures from `pictures`, and expands the
// groups.
void FillSelectorTree(QTreeWidget& tree, const QList<QIcon>& pictures);

// The event number a node carries.
int NodeEvent(const QTreeWidgetItem& node);

// True for the three group nodes, told by their text, whose click shows their first child.
bool IsGroupNode(const QTreeWidgetItem& node);

// The node that shows the task list of `eventNumber` (never a group), or null.
QTreeWidgetItem* EventNode(const QTreeWidget& tree, int eventNumber);
