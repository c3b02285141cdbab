// The file watch editor's window and its commands on the rows: layout, toolbar, questions,
// the item editor, sorting, row colours and the keyboard.

#include "FileWatchFiles.h"
#include "uDLGFileWatch.h"
#include "uDLGFileWatchEditor.h"

#include "FileNameEdit.h"
#include "ModalAnswer.h"
#include "ModalResult.h"
#include "RecordingLauncher.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using ::testing::ElementsAre;

namespace {

// Works on one editor window directly, filling its list by hand instead of from a stored file.
// AddRows puts rows in, Select chooses among them, a button press or a direct call of its handler
// runs a command, and Column reads back what the list shows. A modal window holds up the call that
// opens it, so a test arms its answer with AnswerItem, AnswerQuestion or WhenModalOpens before it
// presses the button. Launched actions end up in the recording launcher. FileWatchQuestionTest
// reuses the same fixture for the commands that ask before they act.
class FileWatchDialogTest : public ::testing::Test, public FileWatchFiles {
protected:
    FileWatchDialogTest() : editor_(launcher_) {}

    // The row at index n gets stamp n + 1, action "/run/<n + 1>.sh" and stored index n. With
    // {"/a", "/b"}, the second row has stamp 2, action "/run/2.sh" and stored index 1. The action
    // names are unique even when watched files repeat, so tests use them to tell which rows are
    // left.
    void AddRows(const QStringList& watched) {
        for (int index = 0; index < watched.size(); ++index)
            editor_.AddRow({watched[index].toStdString(), std::to_string(index + 1),
                            "/run/" + std::to_string(index + 1) + ".sh", index});
    }

    // Reads from top to bottom as displayed, so one comparison covers both which rows exist and
    // their order. Column 0 is the watched file, 1 the stamp and 2 the action.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < editor_.lvFileWatch->topLevelItemCount(); ++row)
            texts.append(editor_.lvFileWatch->topLevelItem(row)->text(column));
        return texts;
    }

    // The earlier selection is cleared first, so exactly the given rows end up selected. The rows
    // must exist, because topLevelItem returns null for an index outside the list.
    void Select(std::initializer_list<int> rows) {
        editor_.lvFileWatch->clearSelection();
        for (const int row : rows)
            editor_.lvFileWatch->topLevelItem(row)->setSelected(true);
    }

    // Answers the next item editor: fills in its names and presses OK (or Cancel).
    static void AnswerItem(const QString& watched, const QString& action, bool ok = true,
                           QStringList* shown = nullptr) {
        // The handler runs after AnswerItem has returned, so it captures by value; references to
        // the parameters would dangle by then. `shown` is copied as a pointer, so the list it
        // points to must live until the window has been answered.
        WhenModalOpens([=](QWidget* modal) {
            auto* item = qobject_cast<TfrmDLGFileWatchItem*>(modal);
            ASSERT_NE(item, nullptr) << "the window that opened is no item editor";
            // The names are read before they are overwritten below, so they are the ones the
            // editor opened with.
            if (shown)
                *shown = {item->feWatchFile->FileName(), item->feActionFile->FileName()};
            item->feWatchFile->SetFileName(watched);
            item->feActionFile->SetFileName(action);
            // A click on the real button also runs the checks and connections behind it, which
            // calling accept() on the dialog would pass by.
            item->ButtonPanel1->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
    }

    // Declared before editor_, because members are constructed in this order and the editor's
    // constructor takes the launcher. It is also destroyed after the editor.
    RecordingLauncher launcher_;
    TfrmDLGFileWatch editor_;
};

// Checks the window without showing it first, so the sizes are those set when the editor was
// built, not ones a window system has adjusted.
TEST_F(FileWatchDialogTest, WindowListAndToolBarAreLaidOutAsDesigned) {
    EXPECT_EQ(editor_.windowTitle(), "File Watch Editor");
    EXPECT_EQ(editor_.size(), QSize(695, 568));
    // Resizable, for large text; small enough for a small screen.
    EXPECT_LT(editor_.minimumSizeHint().width(), 695);
    // A maximum above the starting height shows that the size is a starting size and not a fixed
    // one.
    EXPECT_GT(editor_.maximumSize().height(), 568);
    EXPECT_FALSE(editor_.windowFlags() & Qt::WindowMinMaxButtonsHint);

    QTreeWidget* list = editor_.lvFileWatch;
    const QTreeWidgetItem* header = list->headerItem();
    EXPECT_EQ(header->text(0), "File To Watch");
    EXPECT_EQ(header->text(1), "Check Sum");
    EXPECT_EQ(header->text(2), "Action");
    EXPECT_EQ(list->columnWidth(0), 300);
    EXPECT_EQ(list->columnWidth(1), 150);
    EXPECT_TRUE(list->header()->stretchLastSection());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(list->frameShape(), QFrame::NoFrame);

    AddRows({"/a", "/b"});
    for (int row = 0; row < 2; ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        // Copies of a QIcon share their cache key, so equal keys show that the row uses picture 6
        // of the list itself, with no need to compare pixels.
        EXPECT_EQ(item->icon(0).cacheKey(), editor_.ilFileWatch_22px.at(6).cacheKey());
        EXPECT_EQ(item->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // No horizontal flag is set on the first column, which leaves it at the default alignment;
        // only the stamp column is centred explicitly.
        EXPECT_EQ(item->textAlignment(0) & Qt::AlignHorizontal_Mask, 0);
    }

    // Indexes 0 to 5 are the pictures of the six buttons in the table further down, and index 6 is
    // the picture of the rows.
    ASSERT_EQ(editor_.ilFileWatch_22px.size(), 7);
    // A QIcon can exist and still have nothing to draw. Asking for a 22 pixel pixmap shows that
    // there is a picture behind each one.
    for (const QIcon& picture : editor_.ilFileWatch_22px)
        EXPECT_FALSE(picture.pixmap(22, 22).isNull());
    EXPECT_EQ(editor_.ToolBar1->height(), 26);
    QStringList order;
    // Goes through the actions because a tool bar keeps its contents, dividers included, as
    // actions in display order; widgetForAction leads from there to the widget.
    for (QAction* action : editor_.ToolBar1->actions()) {
        QWidget* widget = editor_.ToolBar1->widgetForAction(action);
        order.append(action->isSeparator() ? "divider" : widget->objectName());
        // The cast gives null for a widget that is no tool button, so such an entry counts for the
        // order but is not checked for a picture.
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            // A property that is missing reads as 0 here, which is also a valid picture index. The
            // table further down therefore pins the expected number for each button that has a
            // picture.
            const int index = button->property("ImageIndex").toInt();
            EXPECT_EQ(button->icon().cacheKey(), editor_.ilFileWatch_22px.at(index).cacheKey());
            EXPECT_TRUE(button->text().isEmpty() ||
                        button->toolButtonStyle() == Qt::ToolButtonIconOnly);
            // The button shows no text, so the same words must reach both a mouse user through the
            // tool tip and a screen reader through the accessible name.
            EXPECT_EQ(button->toolTip(), button->accessibleName());
        }
    }
    EXPECT_EQ(order, QStringList({"ToolButton1", "divider", "ToolButton3", "ToolButton4",
                                  "ToolButton5", "divider", "ToolButton7", "ToolButton8",
                                  "ToolButton9", "ToolButton10"}));
    // The pictures do not follow the order of the buttons: ToolButton8 uses picture 5 and
    // ToolButton10 picture 4.
    const std::pair<QToolButton*, int> pictures[] = {
        {editor_.ToolButton1, 0}, {editor_.ToolButton3, 1}, {editor_.ToolButton5, 2},
        {editor_.ToolButton7, 3}, {editor_.ToolButton8, 5}, {editor_.ToolButton10, 4}};
    for (const auto& [button, index] : pictures)
        EXPECT_EQ(button->property("ImageIndex").toInt(), index)
            << button->objectName().toStdString();

    QDialogButtonBox* buttons = editor_.ButtonPanel1;
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// The item editor is built but never run, so no answer has to be armed. Equal minimum and maximum
// sizes mean that, unlike the list window, it cannot be resized.
TEST_F(FileWatchDialogTest, ItemEditorIsLaidOutAsDesigned) {
    TfrmDLGFileWatchItem item(&editor_);
    EXPECT_EQ(item.windowTitle(), "File Watch Item Editor");
    EXPECT_EQ(item.minimumSize(), QSize(490, 88));
    EXPECT_EQ(item.maximumSize(), QSize(490, 88));
    const std::pair<QLabel*, QString> labels[] = {{item.StaticText1, "File To Watch : "},
                                                  {item.StaticText2, "Action File : "}};
    for (const auto& [label, caption] : labels) {
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(label->width(), 175);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(label->frameShape(), QFrame::Box);
    }
    EXPECT_EQ(item.Panel1->height(), 23);
    EXPECT_EQ(item.Panel2->height(), 23);
    EXPECT_EQ(item.feWatchFile->FileName(), "");
    EXPECT_EQ(item.feActionFile->FileName(), "");
    EXPECT_EQ(item.feWatchFile->BrowseButton()->width(), 23);
    EXPECT_EQ(item.feWatchFile->DialogTitle(), "File to watch");
    EXPECT_EQ(item.feWatchFile->Filters(), QStringList({"Any File (*)"}));
    EXPECT_TRUE(item.feActionFile->DialogTitle().contains("Action file"));
    // An assertion that ends the test, because the lines below index both filters.
    ASSERT_EQ(item.feActionFile->Filters().size(), 2);
    EXPECT_TRUE(item.feActionFile->Filters()[0].contains("*.js *.bat *.cmd *.exe *.vs *.vb"));
    EXPECT_EQ(item.feActionFile->Filters()[1], "Any File (*)");
    EXPECT_EQ(item.ButtonPanel1->standardButtons(),
              QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// The name field starts with a path in the test folder, so the test can tell that the dialog opens
// in the folder of the current name and not in some default one.
TEST_F(FileWatchDialogTest, BrowseOpensTheFileDialogAndTakesTheChosenPath) {
    const std::string chosen = Watched("chosen file.txt", kFirstWrite);
    TfrmDLGFileWatchItem item(&editor_);
    item.feWatchFile->SetFileName(QString::fromStdString(Path("old.txt")));
    QString title;
    QString directory;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the window that opened is no file dialog";
        title = dialog->windowTitle();
        // Qt reports folders with forward slashes, while the expected path uses the separators of
        // the platform, so this one is converted before the comparison.
        directory = QDir::toNativeSeparators(dialog->directory().absolutePath());
        // Typed into the dialog's name field, as a user would.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(chosen));
        // QFileDialog makes accept() protected, but it is a public slot in QDialog. Calling it
        // through the base class compiles, and being virtual it still runs the file dialog's own
        // handling of the typed name.
        static_cast<QDialog*>(dialog)->accept();
    });
    item.feWatchFile->BrowseButton()->click();
    EXPECT_EQ(title, "File to watch");
    // Path("") ends with a separator that absolutePath() does not have, so the last character is
    // cut off.
    EXPECT_EQ(directory, QString::fromStdString(Path("")).chopped(1));
    EXPECT_EQ(item.feWatchFile->FileName(), QString::fromStdString(chosen));
}

// Runs the command three times: for a file that exists, for one that does not, and with Cancel.
// The first run clicks the button and so covers its connection too; the others call the handler
// directly. Only the first two may leave a row.
TEST_F(FileWatchDialogTest, AddTakesTheWatchedFilesStampNowAndCancelAddsNothing) {
    const std::string existing = Watched("existing", Minutes(7));
    AnswerItem(QString::fromStdString(existing), "/run/a.sh");
    editor_.ToolButton1->click();
    AnswerItem("/no/such/file", "");
    editor_.ToolButton1Click();
    AnswerItem("/cancelled", "/run/c.sh", false);
    editor_.ToolButton1Click();

    EXPECT_EQ(Column(0), QStringList({QString::fromStdString(existing), "/no/such/file"}));
    // A watched file that does not exist gets stamp -1. It is still accepted as a row, even with
    // an empty action.
    EXPECT_EQ(Column(1), QStringList({QString::number(StampOf(existing)), "-1"}));
    EXPECT_EQ(Column(2), QStringList({"/run/a.sh", ""}));
    const auto rows = editor_.Rows();
    // Stored index -1 marks a row that stands for no stored entry, unlike the rows of AddRows,
    // which count from 0.
    EXPECT_EQ(rows[0].storedIndex, -1);
    EXPECT_EQ(editor_.lvFileWatch->topLevelItem(1)->icon(0).cacheKey(),
              editor_.ilFileWatch_22px.at(6).cacheKey());
}

// The same row is edited three times in sequence, so each step starts from what the one before it
// left: a new action, then a new watched file, then a cancelled edit.
TEST_F(FileWatchDialogTest, EditWorksOnTheFirstSelectedRowAndRestartsOnlyANewWatchedFile) {
    const std::string watched = Watched("watched", Minutes(9));
    const std::string other = Watched("other", Minutes(7));
    AddRows({"/first", QString::fromStdString(watched), "/third"});
    // The rows are selected in the order 2, 1 on purpose: the command must take the upper of them,
    // not the one selected first.
    Select({2, 1});
    QStringList shown;
    // Only the action changes: the row still stands for its stored entry and keeps its stamp.
    AnswerItem(QString::fromStdString(watched), "/run/new.sh", true, &shown);
    editor_.ToolButton3->click();

    EXPECT_EQ(shown, QStringList({QString::fromStdString(watched), "/run/2.sh"}));
    // The watched file exists and has a write time of its own, so a stamp still reading "2" shows
    // that it was not taken afresh.
    EXPECT_EQ(Column(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(2), QStringList({"/run/1.sh", "/run/new.sh", "/run/3.sh"}));
    EXPECT_EQ(editor_.Rows()[1].storedIndex, 1);
    EXPECT_EQ(editor_.Rows()[2].storedIndex, 2);

    // Another watched file starts from the stamp that file has now.
    AnswerItem(QString::fromStdString(other), "/run/new.sh");
    editor_.ToolButton3->click();
    EXPECT_EQ(Column(1), QStringList({"1", QString::number(StampOf(other)), "3"}));
    // With another watched file the row no longer stands for its stored entry, so the link to
    // index 1 is given up and becomes -1.
    EXPECT_EQ(editor_.Rows()[1].storedIndex, -1);

    // Cancel changes nothing; with nothing selected no editor opens.
    AnswerItem("/other", "/other.sh", false);
    editor_.ToolButton3Click();
    EXPECT_EQ(Column(0)[1], QString::fromStdString(other));
    editor_.lvFileWatch->clearSelection();
    bool opened = false;
    // No window is expected, so the handler is a plain timer that only looks. Should an editor
    // open after all, its event loop would run this timer, which closes it; the test then fails
    // instead of hanging.
    QTimer::singleShot(300, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    editor_.ToolButton3Click();
    // Waits past the 300 ms of the timer, so that it fires while `opened`, which it captures by
    // reference, still exists.
    QTest::qWait(350);
    EXPECT_FALSE(opened);
}

// An entry is one line with its fields separated by "|", so a name holding that character or a
// line break would be read back as something else. Each case has one bad name, in either field,
// and one good one.
TEST_F(FileWatchDialogTest, ItemEditorRefusesNamesTheFileCannotHold) {
    const std::pair<QString, QString> refused[] = {
        {"/data/a|b", "/run/a.sh"},
        {"/data/a", "/run/a\nb.sh"},
        {"/data/a\rb", "/run/a.sh"},
    };
    for (const auto& [watched, action] : refused) {
        TfrmDLGFileWatchItem item(&editor_);
        item.feWatchFile->SetFileName(watched);
        item.feActionFile->SetFileName(action);
        QString message;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
        });
        // Starts at -1 so that it differs from the expected 0 until the handler below has really
        // run and read the dialog's result.
        int result = -1;
        WhenModalOpens([&](QWidget* modal) {
            // The message has been answered; the item editor is still the one open.
            EXPECT_EQ(modal, &item);
            // Put off to a later turn of the event loop, so that the OK click that raised the
            // message can finish first and its effect on the item editor is complete. The reject()
            // afterwards ends item.exec().
            QTimer::singleShot(0, [&] {
                result = item.result();
                item.reject();
            });
        });
        // exec() does not return while the dialog is open, so the click is queued beforehand and
        // runs once the dialog's event loop has started.
        QTimer::singleShot(0, [&] { item.ButtonPanel1->button(QDialogButtonBox::Ok)->click(); });
        item.exec();
        EXPECT_TRUE(message.contains("cannot be stored")) << message.toStdString();
        EXPECT_EQ(result, 0) << "OK closed the item editor";
        // Both names stay as typed after the refusal, so the user can correct them instead of
        // starting over.
        EXPECT_EQ(item.feWatchFile->FileName(), watched);
        EXPECT_EQ(item.feActionFile->FileName(), action);
    }
}

// One way to trigger a command together with one answer to its question.
struct QuestionCase {
    // Also becomes the last part of the test's name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    // Takes the editor as an argument because the table is built outside the fixture and cannot
    // reach editor_.
    std::function<void(TfrmDLGFileWatch&)> press;
    const char* question;
    int answer;
    // The action column expected afterwards, as AddRows numbers it.
    QStringList rowsLeft;
};

// Found by googletest through the argument's type, so it has to stay in the same namespace as
// QuestionCase. A failure then shows the case's name instead of the raw bytes of the struct.
void PrintTo(const QuestionCase& param, std::ostream* out) {
    *out << param.name;
}

class FileWatchQuestionTest : public FileWatchDialogTest,
                              public ::testing::WithParamInterface<QuestionCase> {};

// Rows: 0 an existing file, 1 a missing one, 2 an existing one, 3 a missing one; rows 0, 1
// and 3 selected.
TEST_P(FileWatchQuestionTest, AsksFirstAndGoesAheadOnYesOnly) {
    // Rows 0 and 2 both watch this file, one selected and one not, which separates commands that
    // go by the selection from those that go by the file.
    const std::string existing = Watched("existing", kFirstWrite);
    AddRows({QString::fromStdString(existing), "/missing/1", QString::fromStdString(existing),
             "/missing/3"});
    Select({0, 1, 3});
    QString asked;
    AnswerQuestion(GetParam().answer, &asked);
    // Returns only after the question has been answered, so the checks below see the final state
    // of the list.
    GetParam().press(editor_);
    EXPECT_EQ(asked, GetParam().question);
    EXPECT_EQ(Column(2), GetParam().rowsLeft);
}

// The result of every answer other than Yes: four rows with nothing removed.
const QStringList kAllRows = {"/run/1.sh", "/run/2.sh", "/run/3.sh", "/run/4.sh"};

// With rows 0, 1 and 3 selected, Delete leaves only row 2, "/run/3.sh". Removing missing files
// ignores the selection: row 0 stays although selected, and rows 1 and 3 go. Clearing takes row 2
// as well, although it is not selected. Closing a question arrives as mrCancel and must count as
// No.
INSTANTIATE_TEST_SUITE_P(
    Commands, FileWatchQuestionTest,
    ::testing::Values(
        QuestionCase{"DeleteYes",
                     [](TfrmDLGFileWatch& f) { f.ToolButton5->click(); },
                     "Are you sure?",
                     mrYes,
                     {"/run/3.sh"}},
        QuestionCase{"DeleteNo", [](TfrmDLGFileWatch& f) { f.ToolButton5Click(); }, "Are you sure?",
                     mrNo, kAllRows},
        QuestionCase{"DeleteClosed", [](TfrmDLGFileWatch& f) { f.ToolButton5Click(); },
                     "Are you sure?", mrCancel, kAllRows},
        QuestionCase{"DeleteKey",
                     [](TfrmDLGFileWatch& f) {
                         // The key goes to the list as it would from a user, so the window has to
                         // be shown and active before the list can hold the keyboard focus.
                         f.show();
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                         f.lvFileWatch->setFocus();
                         QTest::keyClick(f.lvFileWatch, Qt::Key_Delete);
                     },
                     "Are you sure?",
                     mrYes,
                     {"/run/3.sh"}},
        QuestionCase{"RemoveMissingYes",
                     [](TfrmDLGFileWatch& f) { f.ToolButton7->click(); },
                     "Are you sure, this may remove items with no undo?",
                     mrYes,
                     {"/run/1.sh", "/run/3.sh"}},
        QuestionCase{"RemoveMissingNo", [](TfrmDLGFileWatch& f) { f.ToolButton7Click(); },
                     "Are you sure, this may remove items with no undo?", mrNo, kAllRows},
        QuestionCase{"ClearYes",
                     [](TfrmDLGFileWatch& f) { f.ToolButton8->click(); },
                     "Are you sure this will delete ALL entries?",
                     mrYes,
                     {}},
        QuestionCase{"ClearClosed", [](TfrmDLGFileWatch& f) { f.ToolButton8Click(); },
                     "Are you sure this will delete ALL entries?", mrCancel, kAllRows}),
    [](const auto& info) { return std::string(info.param.name); });

// Yes with an empty selection must remove nothing; in particular it must not fall back to the
// current row or to the whole list.
TEST_F(FileWatchDialogTest, DeleteAsksAlsoWithNothingSelected) {
    AddRows({"/a"});
    QString asked;
    AnswerQuestion(mrYes, &asked);
    editor_.ToolButton5Click();
    EXPECT_EQ(asked, "Are you sure?");
    EXPECT_EQ(Column(0), QStringList({"/a"}));
}

TEST_F(FileWatchDialogTest, TryRunsTheFirstSelectedRowsActionOnly) {
    AddRows({"/a", "/b", "/c"});
    // With nothing selected the command does nothing: no launch, and no window that would need an
    // answer.
    editor_.ToolButton10->click();
    EXPECT_TRUE(launcher_.opened.empty());
    Select({2, 1});
    editor_.ToolButton10->click();
    EXPECT_THAT(launcher_.opened, ElementsAre("/run/2.sh"));
    // Trying an action is not a detected change, so the stamps stay as they were.
    EXPECT_EQ(Column(1), QStringList({"1", "2", "3"}));

    // A launch that fails is told in a message box naming the action.
    launcher_.answer = RecordingLauncher::Answer::Throws;
    QString message;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->accept();
    });
    // Rows 1 and 2 are still selected from above, so the action that fails is again "/run/2.sh".
    editor_.ToolButton10->click();
    EXPECT_TRUE(message.contains("/run/2.sh")) << message.toStdString();
}

// The columns fill the list without a sideways scroll bar: the last one takes what the others
// leave, and the widths a user gives the others stay through sorting and new rows.
TEST_F(FileWatchDialogTest, LastColumnTakesTheRestAndDraggedWidthsStay) {
    AddRows({"/b", "/a"});
    editor_.show();
    // Column positions and the viewport's width are final only once the window has been laid out
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor_));
    QHeaderView* header = editor_.lvFileWatch->header();
    // Lets pending layout work finish before measuring. The right edge of the last column must
    // then meet the right edge of the visible area exactly, leaving neither a gap nor an overhang.
    const auto expectFilled = [&] {
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor_.lvFileWatch->horizontalScrollBar()->isVisible());
        EXPECT_EQ(header->sectionPosition(2) + header->sectionSize(2),
                  editor_.lvFileWatch->viewport()->width());
    };
    EXPECT_EQ(header->sectionSize(0), 300);
    EXPECT_EQ(header->sectionSize(1), 150);
    expectFilled();

    // The user drags the border between the first two columns 80 pixels to the left.
    const int border = header->sectionViewportPosition(1);
    const int middle = header->height() / 2;
    // Pressed one pixel left of the border, inside the strip where the header takes hold of it.
    // From border - 1 to border - 81 is 80 pixels, so the first column shrinks from 300 to 220.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border - 1, middle));
    QTest::mouseMove(header->viewport(), QPoint(border - 41, middle));
    QTest::mouseMove(header->viewport(), QPoint(border - 81, middle));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border - 81, middle));
    // Ends the test if the drag did not work, since the later width checks would then say nothing
    // about dragged widths.
    ASSERT_EQ(header->sectionSize(0), 220);
    expectFilled();

    header->resizeSection(1, 100);
    // Sorts by the second column. Pressing 20 pixels into the section keeps clear of its border,
    // where the press would start a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 20, middle));
    AnswerItem("/c", "/run/c.sh");
    editor_.ToolButton1Click();
    EXPECT_EQ(header->sectionSize(0), 220);
    EXPECT_EQ(header->sectionSize(1), 100);
    expectFilled();
}

TEST_F(FileWatchDialogTest, HeaderClicksSortAndASecondClickReverses) {
    AddRows({"/b", "/C", "/a"});
    // Replaces the stamps of AddRows with values whose text order, "-1", "10", "9", differs from
    // their numeric order, -1, 9, 10.
    editor_.lvFileWatch->topLevelItem(0)->setText(1, "10");
    editor_.lvFileWatch->topLevelItem(1)->setText(1, "9");
    editor_.lvFileWatch->topLevelItem(2)->setText(1, "-1");
    QHeaderView* header = editor_.lvFileWatch->header();
    const auto click = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2));
    };
    editor_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor_));
    EXPECT_EQ(Column(0), QStringList({"/b", "/C", "/a"})) << "rows keep their order at first";

    // "File To Watch" is the sort column from the start: its first click reverses.
    click(0);
    // Reversed order without regard to case: C, b, a. Were capitals sorted apart, "/C" would come
    // last here, after "/b" and "/a".
    EXPECT_EQ(Column(0), QStringList({"/C", "/b", "/a"}));
    click(0);
    EXPECT_EQ(Column(0), QStringList({"/a", "/b", "/C"}));
    // Another column sorts by its text.
    click(1);
    EXPECT_EQ(Column(1), QStringList({"-1", "10", "9"}));
    click(1);
    EXPECT_EQ(Column(1), QStringList({"9", "10", "-1"}));
    // A row added after sorting goes to the end.
    AnswerItem("/0", "");
    editor_.ToolButton1Click();
    EXPECT_EQ(Column(0).last(), "/0");
}

TEST_F(FileWatchDialogTest, RowsAreGreyAndWhiteInTurnAndTheSelectionIsHighlighted) {
    AddRows({"/a", "/b", "/c", "/d"});
    // Row 3 would be white by its position, so a highlight there shows that the selection wins
    // over the alternating colours.
    Select({3});
    editor_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor_));
    // Another window takes the focus: the selection stays in view.
    editor_.ButtonPanel1->button(QDialogButtonBox::Cancel)->setFocus();
    const QImage picture = editor_.lvFileWatch->viewport()->grab().toImage();
    const QPalette palette = editor_.lvFileWatch->palette();
    // Both palette colours come from the active group, although the list does not have the focus:
    // the highlight must not fade to the inactive one.
    const QColor expected[] = {
        QColor(0xF6, 0xF6, 0xF6), palette.color(QPalette::Active, QPalette::Base),
        QColor(0xF6, 0xF6, 0xF6), palette.color(QPalette::Active, QPalette::Highlight)};
    for (int row = 0; row < 4; ++row) {
        const QRect cell =
            editor_.lvFileWatch->visualItemRect(editor_.lvFileWatch->topLevelItem(row));
        // Left in the stamp column, clear of its centred text and of the grid lines.
        const QPoint inside(300 + 4, cell.center().y());
        // The grabbed image is in device pixels while the point is in logical ones. At a ratio of
        // 2, x = 304 is found at 608.
        EXPECT_EQ(picture.pixelColor(inside * picture.devicePixelRatio()), expected[row])
            << "row " << row;
    }

    // The text colours set for each row before it is drawn.
    for (const bool selected : {false, true}) {
        // Calls the drawing hook with an option of its own, so the text colour can be read
        // directly instead of from antialiased glyphs in the picture.
        QStyleOptionViewItem canvas;
        canvas.palette = palette;
        canvas.state = selected ? QStyle::State_Selected : QStyle::State_None;
        editor_.lvFileWatchCustomDrawItem(canvas, editor_.lvFileWatch->model()->index(1, 0));
        EXPECT_EQ(canvas.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                  selected ? QColor(Qt::white) : palette.color(QPalette::Active, QPalette::Text));
    }
}

TEST_F(FileWatchDialogTest, TabReachesEveryButtonAndTheList) {
    editor_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor_));
    EXPECT_EQ(QApplication::focusWidget(), editor_.lvFileWatch);
    QList<QWidget*> reached;
    // Twelve steps are more than the nine controls listed below, so the round is complete even
    // though it starts at the list and has to wrap back to it.
    for (int step = 0; step < 12; ++step) {
        // The key is sent to whichever widget has the focus at that moment; sending it to a fixed
        // one would not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    QWidget* const everyControl[] = {editor_.ToolButton1,
                                     editor_.ToolButton3,
                                     editor_.ToolButton5,
                                     editor_.ToolButton7,
                                     editor_.ToolButton8,
                                     editor_.ToolButton10,
                                     editor_.lvFileWatch,
                                     editor_.ButtonPanel1->button(QDialogButtonBox::Ok),
                                     editor_.ButtonPanel1->button(QDialogButtonBox::Cancel)};
    // Only whether a control is reached is checked, not in which order.
    for (QWidget* control : everyControl)
        EXPECT_TRUE(reached.contains(control)) << control->objectName().toStdString();
}

// Enter on a row of the list confirms the editor, as in every dialog: OK is its default button.
// A screen reader's action on a row marks the row and leaves the editor open.
TEST_F(FileWatchDialogTest, EnterOnARowConfirmsTheEditor) {
    // Each key closes the window, so each gets an editor, launcher and list of stores of its own.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        RecordingLauncher launcher;
        TfrmDLGFileWatch editor(launcher);
        editor.AddRow({"/a", "1", "/run/a.sh", 0});
        editor.AddRow({"/b", "2", "/run/b.sh", 1});
        std::vector<std::vector<FileWatchRow>> stored;
        // Stands in for the code that saves the rows. Returning true reports success, which lets
        // the editor close; the copies kept show how often it was called and with what.
        editor.OnStore = [&stored](const std::vector<FileWatchRow>& rows) {
            stored.push_back(rows);
            return true;
        };
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QTreeWidget* list = editor.lvFileWatch;
        list->setFocus();
        // Row 1 is made current while the accessible action below goes to row 0, so the mark on
        // row 0 can come only from that action.
        list->setCurrentItem(list->topLevelItem(1));

        QAccessibleInterface* row =
            QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(0, 0);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->actionInterface(), nullptr);
        ASSERT_FALSE(row->actionInterface()->actionNames().isEmpty());
        row->actionInterface()->doAction(row->actionInterface()->actionNames().constFirst());
        EXPECT_TRUE(list->topLevelItem(0)->isSelected()) << "the row's action marks it";
        EXPECT_TRUE(editor.isVisible()) << "the row's action closed the editor";

        QTest::keyClick(list, key);
        EXPECT_FALSE(editor.isVisible()) << "Enter on a row left the editor open";
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        // Stored exactly once and with both rows: one key press must not confirm twice, and it
        // confirms the whole list, not just the current row.
        ASSERT_EQ(stored.size(), 1U);
        EXPECT_EQ(stored[0].size(), 2U);
    }
}

} // namespace
