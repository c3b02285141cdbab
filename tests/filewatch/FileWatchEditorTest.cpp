// The file watch editor as the tray menu runs it: what it shows of the stored entries, what
// OK stores, what Cancel leaves alone, and how it treats files it cannot read or write and
// changes made while it is open.

#include "FileWatchEditing.h"
#include "FileWatchFiles.h"
#include "uDLGFileWatch.h"
#include "uDLGFileWatchEditor.h"

#include "DiskFailures.h"
#include "FileNameEdit.h"
#include "FileSystemAbilities.h"
#include "ModalAnswer.h"
#include "ModalResult.h"
#include "RecordingLauncher.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;

namespace {

// Runs the complete edit command against a configuration file on disk and judges it mainly by what
// that file holds afterwards. A test writes the file, passes Edit a function that works in the
// open editor and closes it, and then compares the stored entries or bytes. Edit returns only when
// the editor has closed, so that function must always end it by OK, Cancel or close. Some tests
// write the file from inside the function, playing the monitor that stores new stamps while the
// window is open.
class FileWatchEditorTest : public ::testing::Test, public FileWatchFiles {
protected:
    // Runs the editor; `inside` works in it while it is open and then closes it.
    void Edit(std::function<void(TfrmDLGFileWatch&)> inside) {
        // Armed before the command starts, since the command does not return while the editor is
        // open. If another kind of window appears, the assertion leaves this handler and `inside`
        // does not run.
        WhenModalOpens([inside = std::move(inside)](QWidget* modal) {
            auto* editor = qobject_cast<TfrmDLGFileWatch*>(modal);
            ASSERT_NE(editor, nullptr) << "the window that opened is no file watch editor";
            inside(*editor);
        });
        EditFileWatch(nullptr, Config(), launcher_, open_);
        // open_ is a QPointer, which turns null by itself when its dialog is destroyed, so this
        // shows that the window was deleted and not merely hidden.
        EXPECT_TRUE(open_.isNull()) << "the editor outlived its command";
    }

    static void PressOk(TfrmDLGFileWatch& editor) {
        editor.ButtonPanel1->button(QDialogButtonBox::Ok)->click();
    }

    static QStringList Column(const TfrmDLGFileWatch& editor, int column) {
        QStringList texts;
        for (int row = 0; row < editor.lvFileWatch->topLevelItemCount(); ++row)
            texts.append(editor.lvFileWatch->topLevelItem(row)->text(column));
        return texts;
    }

    // Answers the next message box and keeps its text.
    static void AnswerMessage(QString* text) {
        // The text is written when the box opens, after this function has returned, so the string
        // behind the pointer must still exist by then.
        WhenModalOpens([text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "the window that opened is no message box";
            *text = box->text();
            box->accept();
        });
    }

    RecordingLauncher launcher_;
    QPointer<QDialog> open_;
};

TEST_F(FileWatchEditorTest, EmptyListIsStoredAsCountZero) {
    for (const bool fileExists : {false, true}) {
        SCOPED_TRACE(fileExists ? "file without the section" : "no file");
        // Each round starts without a file, so the second does not see what OK stored in the
        // first.
        std::filesystem::remove(Config());
        if (fileExists)
            zelk::test::writeBytes(Config(), "[Scheduler]\r\nEnabled=1\r\n\r\n");
        // -1 is no possible row count, so the check for 0 also shows that the function ran.
        int rows = -1;
        Edit([&](TfrmDLGFileWatch& editor) {
            rows = editor.lvFileWatch->topLevelItemCount();
            PressOk(editor);
        });
        EXPECT_EQ(rows, 0);
        // A missing file is created with only this section; an existing one keeps its bytes, with
        // the section added after them.
        EXPECT_EQ(ConfigBytes(), std::string(fileExists ? "[Scheduler]\r\nEnabled=1\r\n\r\n" : "") +
                                     "[FileWatch]\r\nCount=0\r\n\r\n");
    }
}

TEST_F(FileWatchEditorTest, ShowsStampsAsNumbersAndStoresThemAsShown) {
    const std::string watched = Watched("watched", Minutes(3));
    const std::string edited = Watched("hand-edited", Minutes(4));
    // Seven entries, of which five become rows. "007" reads as 7, "-0" as 0 and "$10" as
    // hexadecimal 16. "12ab" and "x" are no numbers, so those rows take the stamp of the file
    // itself: its present one for the existing file, -1 for the missing one. "two|fields" and the
    // empty entry have too few fields and give no row.
    WriteConfig({"/data/in.csv|007|/jobs/import.sh", FormatFileWatchEntry(edited, "12ab", "/a"),
                 "/data/x|-0|/jobs/x.sh|note|more", "two|fields", "",
                 FormatFileWatchEntry(Path("gone"), "x", "/b"),
                 FormatFileWatchEntry(watched, "$10", "/c")});
    QStringList watchedShown;
    QStringList stamps;
    Edit([&](TfrmDLGFileWatch& editor) {
        watchedShown = Column(editor, 0);
        stamps = Column(editor, 1);
        PressOk(editor);
    });

    const QString editedStamp = QString::number(StampOf(edited));
    EXPECT_EQ(watchedShown,
              QStringList({"/data/in.csv", QString::fromStdString(edited), "/data/x",
                           QString::fromStdString(Path("gone")), QString::fromStdString(watched)}));
    EXPECT_EQ(stamps, QStringList({"7", editedStamp, "0", "-1", "16"}));
    // What was shown is what is stored. The extra "note" and "more" are not carried over; the
    // fields after the action are written empty, and the two entries without a row are gone.
    EXPECT_THAT(StoredEntries(), ElementsAre("/data/in.csv|7|/jobs/import.sh|||||",
                                             FormatFileWatchEntry(edited, StampOf(edited), "/a"),
                                             "/data/x|0|/jobs/x.sh|||||",
                                             FormatFileWatchEntry(Path("gone"), -1, "/b"),
                                             FormatFileWatchEntry(watched, 16, "/c")));
}

TEST_F(FileWatchEditorTest, CancelOrCloseAfterClearingEveryRowStoresNothing) {
    const std::function<void(TfrmDLGFileWatch&)> leave[] = {
        [](TfrmDLGFileWatch& editor) {
            editor.ButtonPanel1->button(QDialogButtonBox::Cancel)->click();
        },
        [](TfrmDLGFileWatch& editor) { editor.close(); },
    };
    WriteConfig({"/a|1|/x", "/b|2|/y"});
    const std::string before = ConfigBytes();
    // Equal bytes alone would not tell an untouched file from one rewritten with the same content,
    // so its identity is compared too.
    const FileIdentity identity = IdentityOf(Config());
    for (const auto& leaving : leave) {
        Edit([&](TfrmDLGFileWatch& editor) {
            AnswerQuestion(mrYes);
            editor.ToolButton8Click();
            // Makes sure the list really is empty before leaving; otherwise unchanged bytes would
            // prove nothing.
            ASSERT_EQ(editor.lvFileWatch->topLevelItemCount(), 0);
            leaving(editor);
        });
        EXPECT_EQ(ConfigBytes(), before);
        EXPECT_EQ(IdentityOf(Config()), identity);
    }
}

TEST_F(FileWatchEditorTest, OkKeepsWhatOthersStoredWhileTheEditorWasOpen) {
    const std::string first = Watched("first", Minutes(1));
    const std::string second = Watched("second", Minutes(1));
    const std::string third = Watched("third", Minutes(1));
    WriteConfig({FormatFileWatchEntry(first, 100, "/run/first.sh"),
                 FormatFileWatchEntry(second, 200, "/run/second.sh"),
                 FormatFileWatchEntry(third, 300, "/run/third.sh")});
    Edit([&](TfrmDLGFileWatch& editor) {
        // Meanwhile the monitor stores new stamps for all three and the switch is saved.
        {
            // Held in a block of its own, so that this object is gone before the user's changes
            // begin.
            TBigIniFile ini(Config());
            ini.WriteNumberedList(kFileWatchSection,
                                  {FormatFileWatchEntry(first, 101, "/run/first.sh"),
                                   FormatFileWatchEntry(second, 201, "/run/second.sh"),
                                   FormatFileWatchEntry(third, 301, "/run/third.sh")});
            ini.WriteBool("Scheduler", "Enabled", false);
            ini.UpdateFile();
        }
        // The user gives the second row another action (it keeps its stamp: it still watches
        // the same file) and deletes the third.
        WhenModalOpens([](QWidget* modal) {
            auto* item = qobject_cast<TfrmDLGFileWatchItem*>(modal);
            ASSERT_NE(item, nullptr);
            item->feActionFile->SetFileName("/run/other.sh");
            item->ButtonPanel1->button(QDialogButtonBox::Ok)->click();
        });
        editor.lvFileWatch->topLevelItem(1)->setSelected(true);
        editor.ToolButton3Click();
        editor.lvFileWatch->clearSelection();
        editor.lvFileWatch->topLevelItem(2)->setSelected(true);
        AnswerQuestion(mrYes);
        editor.ToolButton5Click();
        PressOk(editor);
    });

    // The untouched first row takes the stamp stored meanwhile, 101 and not the 100 it was opened
    // with. The second has its new action with stamp 200. The third stays deleted although the
    // file was rewritten with it.
    EXPECT_THAT(StoredEntries(), ElementsAre(FormatFileWatchEntry(first, 101, "/run/first.sh"),
                                             FormatFileWatchEntry(second, 200, "/run/other.sh")));
    TBigIniFile ini(Config());
    // The default is true, so a lost key would fail here just as an overwritten one would.
    EXPECT_FALSE(ini.ReadBool("Scheduler", "Enabled", true));
    TStringList daily;
    ini.ReadNumberedList("DAILY", daily, "");
    EXPECT_THAT(daily, ElementsAre("/jobs/backup.sh"));
}

// Linux paths need not be UTF-8: a Latin-1 "é" is the single byte E9, which no QString holds.
TEST_F(FileWatchEditorTest, RowsKeepTheExactBytesOfPathsThatAreNotUtf8) {
    // A file system that allows only text as names cannot hold this byte, so the case cannot be
    // set up there.
    if (!zelk::test::CanNameAFile("caf\xE9.csv"))
        GTEST_SKIP() << "file names here are text, not bytes";
    const std::string watched = Watched("caf\xE9.csv", Minutes(1));
    const std::string action = Watched("run\xE9.sh", Minutes(1));
    const std::string entry = FormatFileWatchEntry(watched, StampOf(watched), action);
    WriteConfig({entry});
    Edit([&](TfrmDLGFileWatch& editor) {
        editor.lvFileWatch->topLevelItem(0)->setSelected(true);
        editor.ToolButton10Click();
        // The file exists, so the row stays.
        AnswerQuestion(mrYes);
        // Goes by whether the file exists. A path that had lost its byte on the way through
        // QString would name no file, and the row would be removed.
        editor.ToolButton7Click();
        // Confirmed in the item dialog without a change.
        WhenModalOpens([](QWidget* modal) {
            auto* item = qobject_cast<TfrmDLGFileWatchItem*>(modal);
            ASSERT_NE(item, nullptr);
            item->ButtonPanel1->button(QDialogButtonBox::Ok)->click();
        });
        // The fields of the dialog can show the name only approximately, so confirming them
        // unchanged must leave the row's original bytes in place.
        editor.ToolButton3Click();
        PressOk(editor);
    });
    // The launch and the stored entry are both compared byte for byte, which covers the way out to
    // the launcher as well as the way back to the file.
    EXPECT_THAT(launcher_.opened, ElementsAre(action));
    EXPECT_THAT(StoredEntries(), ElementsAre(entry));
}

// A row opened with Edit and confirmed, or changed only in its action file, still descends from
// its stored entry: OK does not put back a stamp older than the one the monitor stored for a
// change it has acted on. A row whose watched file changed starts from that file's stamp now.
TEST_F(FileWatchEditorTest, EditedRowsTakeTheStampTheMonitorStoredMeanwhile) {
    const std::string in = Watched("in.csv", Minutes(1));
    const std::string other = Watched("other.csv", Minutes(5));
    const std::string moved = Watched("moved.csv", Minutes(1));
    // The first two entries watch the same file with different actions, so the watched path alone
    // does not say which entry a row came from.
    WriteConfig({FormatFileWatchEntry(in, StampOf(in), "/jobs/import.sh"),
                 FormatFileWatchEntry(in, StampOf(in), "/jobs/archive.sh"),
                 FormatFileWatchEntry(moved, StampOf(moved), "/jobs/moved.sh")});
    // A null name leaves that field as the dialog opened it, which is how a plain confirmation is
    // played.
    const auto editRow = [](TfrmDLGFileWatch& editor, int row, const char* watchedFile,
                            const char* actionFile) {
        WhenModalOpens([watchedFile, actionFile](QWidget* modal) {
            auto* item = qobject_cast<TfrmDLGFileWatchItem*>(modal);
            ASSERT_NE(item, nullptr);
            if (watchedFile)
                item->feWatchFile->SetFileName(QString::fromStdString(watchedFile));
            if (actionFile)
                item->feActionFile->SetFileName(QString::fromStdString(actionFile));
            item->ButtonPanel1->button(QDialogButtonBox::Ok)->click();
        });
        // The Edit command takes the first selected row, so a selection left from the previous
        // call could send the change to the wrong one.
        editor.lvFileWatch->clearSelection();
        editor.lvFileWatch->topLevelItem(row)->setSelected(true);
        editor.ToolButton3Click();
    };
    Edit([&](TfrmDLGFileWatch& editor) {
        editRow(editor, 0, nullptr, nullptr);
        // Row 1 is changed and then changed back, ending with the action it had in the file. It
        // must still count as the same entry after two edits.
        editRow(editor, 1, nullptr, "/jobs/other.sh");
        editRow(editor, 1, nullptr, "/jobs/archive.sh");
        editRow(editor, 2, other.c_str(), nullptr);
        // Meanwhile in.csv changes, the monitor runs both its actions and stores the new stamp.
        SetWriteTime(in, Minutes(2));
        // The write time was moved just before, so StampOf(in) gives the new stamp here, while the
        // rows in the editor still carry the old one.
        TBigIniFile ini(Config());
        ini.WriteNumberedList(kFileWatchSection,
                              {FormatFileWatchEntry(in, StampOf(in), "/jobs/import.sh"),
                               FormatFileWatchEntry(in, StampOf(in), "/jobs/archive.sh"),
                               FormatFileWatchEntry(moved, StampOf(moved), "/jobs/moved.sh")});
        ini.UpdateFile();
        PressOk(editor);
    });
    // Both rows for in.csv end with the new stamp, so the change already acted on is not seen a
    // second time. The last row keeps its action but has the stamp of other.csv, its new watched
    // file.
    EXPECT_THAT(StoredEntries(),
                ElementsAre(FormatFileWatchEntry(in, StampOf(in), "/jobs/import.sh"),
                            FormatFileWatchEntry(in, StampOf(in), "/jobs/archive.sh"),
                            FormatFileWatchEntry(other, StampOf(other), "/jobs/moved.sh")));
}

TEST_F(FileWatchEditorTest, FailedStoreSaysWhyAndKeepsTheEditorOpen) {
    WriteConfig({"/a|1|/x"});
    const std::string before = ConfigBytes();
    QString message;
    bool stillOpen = false;
    Edit([&](TfrmDLGFileWatch& editor) {
        AnswerQuestion(mrYes);
        // Emptying the list makes sure that a store that did get through would change the file.
        editor.ToolButton8Click();
        {
            // The disk is full only within this block, and the answer is armed before OK because
            // the message opens during the click.
            const zelk::test::FullDisk full(Config());
            AnswerMessage(&message);
            PressOk(editor);
        }
        // Read before the reject() below, which is needed because the editor stays open after the
        // failure and Edit would otherwise not return.
        stillOpen = editor.isVisible();
        editor.reject();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(message.contains(QString::fromStdString(Config()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(zelk::test::FullDisk::Reason())))
        << message.toStdString();
    EXPECT_EQ(ConfigBytes(), before);
}

TEST_F(FileWatchEditorTest, UnreadableFileSaysWhyAndOpensNoEditor) {
    const zelk::test::UnreadableFile unreadable(Config());
    QString message;
    AnswerMessage(&message);
    // Called directly and not through Edit, which expects an editor window. The only window here
    // may be the message, and the handler armed above fails on any other kind.
    EditFileWatch(nullptr, Config(), launcher_, open_);
    EXPECT_TRUE(message.contains(QString::fromStdString(Config()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(zelk::test::UnreadableFile::Reason())));
    EXPECT_TRUE(unreadable.Untouched());
}

} // namespace
