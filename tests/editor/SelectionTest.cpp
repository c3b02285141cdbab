// Choosing an event and a row the way a screen reader does: through the selection of the
// tree and the list, or a node's own "toggle" action, with no click and no key. The marked
// node, the title and the list agree afterwards, as after a click.

#include "EditorFixture.h"

#include <QAccessible>
#include <QToolButton>

namespace {

class SelectionTest : public EditorFixture {
public:
    void SetUp() override {
        WriteConfig(Section("DAILY", {"/d.sh"}) + Section("WEEK", {"/w.sh"}) +
                    Section("HOURLY", {"/h.sh"}) + Section("FIVE", {"/5.sh"}) +
                    Section("YEAR", {"/y.sh"}));
    }
};

// The accessible node of the tree (or row of the list) that shows `text`.
QAccessibleInterface* AccessibleItem(QWidget* view, const QString& text) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    if (table == nullptr)
        return nullptr;
    for (int index = 0; index < table->childCount(); ++index) {
        QAccessibleInterface* child = table->child(index);
        if (child != nullptr && child->text(QAccessible::Name) == text)
            return child;
    }
    return nullptr;
}

void Toggle(QWidget* view, const QString& text) {
    QAccessibleInterface* item = AccessibleItem(view, text);
    ASSERT_NE(item, nullptr) << "no accessible item " << text.toStdString();
    ASSERT_NE(item->actionInterface(), nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

void SelectRow(QWidget* view, const QString& text) {
    QAccessibleInterface* item = AccessibleItem(view, text);
    ASSERT_NE(item, nullptr) << "no accessible item " << text.toStdString();
    ASSERT_NE(item->tableCellInterface(), nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    table->tableInterface()->selectRow(item->tableCellInterface()->rowIndex());
}

struct ChoiceCase {
    const char* name;
    void (*choose)(QWidget* view, const QString& text);
    const char* node;
    const char* shown;
    QStringList rows;
};

void PrintTo(const ChoiceCase& param, std::ostream* out) {
    *out << param.name;
}

class ChooseEventTest : public SelectionTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChooseEventTest, SelectingANodeShowsItsEvent) {
    const ChoiceCase& param = GetParam();
    auto form = Open();
    // Away from the first event, so that choosing "New Day" is a change too.
    ClickNode(*form, "New Month");
    param.choose(form->tvSelector, param.node);
    EXPECT_EQ(form->stTitle->text(), param.shown);
    EXPECT_EQ(MarkedNode(*form), param.shown);
    EXPECT_EQ(form->tvSelector->currentItem()->text(0), param.shown);
    EXPECT_EQ(Rows(*form), param.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChooseEventTest,
    ::testing::Values(
        ChoiceCase{"ToggleNewDay", Toggle, "New Day", "New Day", {"/d.sh"}},
        ChoiceCase{"ToggleOnTheHour", Toggle, "On the Hour", "On the Hour", {"/h.sh"}},
        ChoiceCase{"ToggleNewYear", Toggle, "New Year", "New Year", {"/y.sh"}},
        ChoiceCase{"ToggleAGroupShowsItsFirstChild", Toggle, "By Minutes", "5 Minutes", {"/5.sh"}},
        ChoiceCase{"SelectRowNewWeek", SelectRow, "New Week", "New Week", {"/w.sh"}},
        ChoiceCase{"SelectRowOnTheHour", SelectRow, "On the Hour", "On the Hour", {"/h.sh"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Choosing another event stores the list being left, whichever way it was chosen.
TEST_F(SelectionTest, SelectingAnotherNodeStoresTheListBeingLeft) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh"}) + Section("WEEK", {"/w.sh"}));
    auto form = Open();
    Choose(*form, {}, 1);
    form->btnMoveUpClick();
    Toggle(form->tvSelector, "New Week");
    EXPECT_EQ(Rows(*form), QStringList{"/w.sh"});
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/b.sh", "/a.sh"}) + Section("WEEK", {"/w.sh"}));
}

// A row selected by a screen reader becomes the current row, which the commands act on.
TEST_F(SelectionTest, MoveDownMovesARowSelectedThroughItsToggleAction) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh", "/c.sh"}));
    auto form = Open();
    Toggle(form->lbTasks, "/a.sh");
    form->btnMoveDown->click();
    EXPECT_EQ(Rows(*form), QStringList({"/b.sh", "/a.sh", "/c.sh"}));
    // Another row chosen the same way, after the first was let go.
    Toggle(form->lbTasks, "/a.sh");
    SelectRow(form->lbTasks, "/c.sh");
    form->btnExecute->click();
    EXPECT_EQ(launcher_.opened, std::vector<std::string>{"/c.sh"});
}

// The current row chosen by the keyboard stays current when the selection grows around it.
TEST_F(SelectionTest, ASelectionThatHoldsTheCurrentRowLeavesItCurrent) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh", "/c.sh"}));
    auto form = Open();
    form->lbTasks->setCurrentRow(1);
    form->lbTasks->item(2)->setSelected(true);
    EXPECT_EQ(form->lbTasks->currentRow(), 1);
}

} // namespace
