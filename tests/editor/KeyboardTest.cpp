// The editor without a mouse: the Tab chain, Enter on a node, the Delete key on the list.

#include "EditorFixture.h"
#include "ModalResult.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

namespace {

using KeyboardTest = EditorFixture;

// Key events need a window that holds the focus. The ASSERT leaves only this helper: the failure
// is recorded, but the calling test goes on.
void Activate(TfrmDLGSettings& form) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST_F(KeyboardTest, TabGoesFromTheTreeThroughTheToolBarAndTheListToTheButtons) {
    WriteConfig(Section("DAILY", {"/a.sh"}));
    auto form = Open();
    Activate(*form);
    EXPECT_EQ(QApplication::focusWidget(), form->tvSelector);
    QStringList chain;
    // Twelve stops: the tree, eight tool buttons, the list and two dialog buttons. The twelfth Tab
    // leaves Cancel and must land on the tree again.
    for (int step = 0; step < 12; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The OK and Cancel buttons have no object name, so they are listed by their text, without
        // the & that marks a shortcut letter.
        chain.append(focus->objectName().isEmpty()
                         ? qobject_cast<QPushButton*>(focus)->text().remove('&')
                         : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(chain, QStringList({"tvSelector", "btnAdd", "btnDelete", "btnClear", "btnMoveUp",
                                  "btnMoveDown", "btnExecute", "btnSort", "btnCheck", "lbTasks",
                                  "OK", "Cancel"}));
    EXPECT_EQ(QApplication::focusWidget(), form->tvSelector) << "the chain closes";
}

TEST_F(KeyboardTest, SpaceOnAFocusedToolButtonRunsItsCommand) {
    WriteConfig(Section("DAILY", {"/b.sh", "/a.sh"}));
    auto form = Open();
    Activate(*form);
    form->btnSort->setFocus();
    AnswerQuestion(mrYes);
    QTest::keyClick(form->btnSort, Qt::Key_Space);
    EXPECT_EQ(Rows(*form), QStringList({"/a.sh", "/b.sh"}));
}

// The tree keeps two things apart: the current node, which the arrows move, and the selected node,
// which marks the event shown. Only Enter or Space brings them together by loading the list.
TEST_F(KeyboardTest, ArrowsMoveTheFocusAndEnterShowsTheEventWithoutClosing) {
    WriteConfig(Section("DAILY", {"/d.sh"}) + Section("WEEK", {"/w.sh"}) +
                Section("FIVE", {"/5.sh"}));
    auto form = Open();
    Activate(*form);
    QTest::keyClick(form->tvSelector, Qt::Key_Down);
    EXPECT_EQ(Rows(*form), QStringList{"/d.sh"}) << "moving the focus loads nothing";
    EXPECT_TRUE(Node(*form, "New Day")->isSelected()) << "the mark stays on the event shown";
    QTest::keyClick(form->tvSelector, Qt::Key_Return);
    EXPECT_EQ(form->stTitle->text(), "New Week");
    EXPECT_EQ(Rows(*form), QStringList{"/w.sh"});
    EXPECT_TRUE(form->isVisible()) << "Enter on the tree must not press OK";

    // From New Week the three steps pass New Month and New Year and end on the group By Minutes.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(form->tvSelector, Qt::Key_Down);
    EXPECT_EQ(form->tvSelector->currentItem()->text(0), "By Minutes") << "the focus moves";
    // MarkedNode() gives a text only if the current node is also selected. The empty result means
    // that the focus is away from the mark, which the next line finds on New Week.
    EXPECT_EQ(MarkedNode(*form), "") << "the mark stays on the event shown";
    EXPECT_TRUE(Node(*form, "New Week")->isSelected());
    EXPECT_EQ(form->stTitle->text(), "New Week");
    // On a group, Space opens its first child, so the mark goes to 5 Minutes and not to By
    // Minutes.
    QTest::keyClick(form->tvSelector, Qt::Key_Space);
    EXPECT_EQ(MarkedNode(*form), "5 Minutes");
    EXPECT_EQ(Rows(*form), QStringList{"/5.sh"});
}

TEST_F(KeyboardTest, DeleteKeyOnTheListDeletesTheSelectedRowsAsTheButtonDoes) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh", "/c.sh"}));
    auto form = Open();
    Activate(*form);
    // The key is meant for the list, so the list takes the focus before rows are chosen.
    form->lbTasks->setFocus();
    Choose(*form, {0, 2}, 2);
    QString asked;
    AnswerQuestion(mrYes, &asked);
    QTest::keyClick(form->lbTasks, Qt::Key_Delete);
    EXPECT_EQ(asked, "Are you sure you want to delete 2 items?");
    EXPECT_EQ(Rows(*form), QStringList{"/b.sh"});
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/b.sh"}));
}

} // namespace
