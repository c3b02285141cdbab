/*
 * Ties event numbers to configuration sections and to the nodes of the selector tree.
 * FillSelectorTree builds the tree from one table and stores a number in each node, where
 * NodeEvent reads it; EventNode goes the other way, from number to node.
 */
#include "ScheduleEvents.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <array>

namespace {

// The position is the event number, so 0 is DAILY and 7 is QUARTER; a new order would break the
// numbers in kNodes.
constexpr std::array<const char*, 11> kSections = {
    "DAILY",    "HOURLY",  "FIVE", "TEN",   "THIRTY", "STARTUP",
    "SHUTDOWN", "QUARTER", "WEEK", "MONTH", "YEAR",
};

// The number lives in a role of its own: the tree draws no state pictures, so it is never seen.
constexpr int kEventNumberRole = Qt::UserRole;

struct NodeDefinition {
    const char* text;
    bool group;
    int picture;
    // A group carries the number of its first child.
    int eventNumber;
};

// Order matters: an entry that is not a group goes under the nearest group above it, so the first
// must be a group. Each number from 0 to 10 occurs on exactly one child.
constexpr NodeDefinition kNodes[] = {
    {QT_TRANSLATE_NOOP("ScheduleEvents", "By The Calender"), true, 13, 0},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "New Day"), false, 2, 0},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "New Week"), false, 13, 8},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "New Month"), false, 13, 9},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "New Year"), false, 13, 10},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "By Minutes"), true, 1, 2},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "5 Minutes"), false, 1, 2},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "10 Minutes"), false, 1, 3},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "15 Minutes"), false, 1, 7},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "30 Minutes"), false, 1, 4},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "On the Hour"), false, 0, 1},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "Special Events"), true, 6, 5},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "Application Startup"), false, 6, 5},
    {QT_TRANSLATE_NOOP("ScheduleEvents", "Application Shutdown"), false, 7, 6},
};

} // namespace

std::string EventSection(int eventNumber) {
    // The check precedes the cast, which would turn -1 into a huge index.
    if (eventNumber < 0 || eventNumber >= static_cast<int>(kSections.size()))
        return {};
    return kSections[static_cast<std::size_t>(eventNumber)];
}

void FillSelectorTree(QTreeWidget& tree, const QList<QIcon>& pictures) {
    QTreeWidgetItem* group = nullptr;
    for (const NodeDefinition& definition : kNodes) {
        auto* node = definition.group ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(group);
        const QString text = QCoreApplication::translate("ScheduleEvents", definition.text);
        node->setText(0, text);
        node->setToolTip(0, text);
        // value() gives an empty icon for an index outside the list.
        node->setIcon(0, pictures.value(definition.picture));
        node->setData(0, kEventNumberRole, definition.eventNumber);
        if (definition.group)
            group = node;
    }
    tree.expandAll();
}

int NodeEvent(const QTreeWidgetItem& node) {
    // A node without this data reads as 0, the number of DAILY.
    return node.data(0, kEventNumberRole).toInt();
}

bool IsGroupNode(const QTreeWidgetItem& node) {
    const QString text = node.text(0);
    // The names are translated anew, so the translation must be the one in force when the tree was
    // filled.
    const auto named = [&text](const char* group) {
        return text == QCoreApplication::translate("ScheduleEvents", group);
    };
    return named("By The Calender") || named("By Minutes") || named("Special Events");
}

QTreeWidgetItem* EventNode(const QTreeWidget& tree, int eventNumber) {
    for (int group = 0; group < tree.topLevelItemCount(); ++group) {
        QTreeWidgetItem* parent = tree.topLevelItem(group);
        // Only children are compared: for 2, the group "By Minutes" would otherwise be found
        // before "5 Minutes".
        for (int child = 0; child < parent->childCount(); ++child) {
            if (NodeEvent(*parent->child(child)) == eventNumber)
                return parent->child(child);
        }
    }
    return nullptr;
}
