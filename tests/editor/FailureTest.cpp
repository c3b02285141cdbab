// A configuration file that cannot be read or written: the user is told the file and the
// reason, the rows on screen stay, and nothing stored is lost.

#include "DiskFailures.h"
#include "EditorFixture.h"
#include "ModalResult.h"

#include <QToolBar>

#include <filesystem>

namespace {

using FailureTest = EditorFixture;

// Both helpers come before Open(): the file has to be unreadable when the form reads it, and the
// message appears while the form is opening, so its answer must already be waiting.
TEST_F(FailureTest, AFileThatCannotBeReadIsReportedAndLeavesNothingToEdit) {
    const zelk::test::UnreadableFile unreadable(ConfigFile());
    QString message;
    ReadMessage(&message);
    auto form = Open();
    EXPECT_TRUE(message.contains("Could not read the task list")) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(ConfigFile())));
    EXPECT_TRUE(message.contains(QString::fromStdString(zelk::test::UnreadableFile::Reason())))
        << message.toStdString();
    EXPECT_EQ(form->lbTasks->count(), 0);
    EXPECT_FALSE(form->ToolBar1->isEnabled()) << "no list was loaded, so none can be saved";
    EXPECT_FALSE(form->lbTasks->isEnabled());
}

TEST_F(FailureTest, AFolderInPlaceOfTheFileReadsEmptyAndEverySaveIsReported) {
    std::filesystem::create_directory(ConfigFile());
    auto form = Open();
    EXPECT_EQ(form->lbTasks->count(), 0);
    QString message;
    // Two windows open in turn: the file dialog, which is cancelled, then the error message. Add
    // therefore saves even when no file was chosen, and that save is what fails here.
    AnswerInTurn({Files({}), Message(&message)});
    form->btnAddClick();
    EXPECT_TRUE(message.contains("Could not save the task list")) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(zelk::test::FolderInPlaceOfFileReason())))
        << message.toStdString();
    // The failed save must not have replaced the folder with a file.
    EXPECT_TRUE(std::filesystem::is_directory(ConfigFile()));
}

TEST_F(FailureTest, AFailedSaveKeepsTheRowsAndTheEventUntilASaveSucceeds) {
    const std::string stored = Section("DAILY", {"/a.sh", "/b.sh"}) + Section("WEEK", {"/w.sh"});
    WriteConfig(stored);
    auto form = Open();
    Choose(*form, {0}, 0);

    QString message;
    {
        // The disk is full only as long as this object lives. The closing brace ends it, so the
        // click after the block can save.
        const zelk::test::FullDisk full(ConfigFile());
        AnswerInTurn({Question(mrYes), Message(&message)});
        form->btnDeleteClick();
        EXPECT_TRUE(message.contains("Could not save the task list")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(zelk::test::FullDisk::Reason())))
            << message.toStdString();
        // The row is gone from the screen although the file still holds it; a failed save does not
        // undo the deletion.
        EXPECT_EQ(Rows(*form), QStringList{"/b.sh"});

        // Leaving the event fails the same way: its rows and its node stay.
        message.clear();
        ReadMessage(&message);
        ClickNode(*form, "New Week");
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(MarkedNode(*form), "New Day");
        EXPECT_EQ(form->stTitle->text(), "New Day");
        EXPECT_EQ(Rows(*form), QStringList{"/b.sh"});
        EXPECT_EQ(ReadConfig(), stored);
    }

    // The same click as before now succeeds. It first stores the deletion made while the disk was
    // full, then loads the week's list.
    ClickNode(*form, "New Week");
    EXPECT_EQ(Rows(*form), QStringList{"/w.sh"});
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/b.sh"}) + Section("WEEK", {"/w.sh"}));
}

TEST_F(FailureTest, TheFirstSaveCreatesTheMissingConfigurationFolder) {
    // Changed before Open(), which hands the path to the form. Neither config nor config/Zelk
    // exists yet, and a cancelled Add is enough to create them.
    config_ = File("config/Zelk/Zelk.cfg");
    auto form = Open();
    ChooseFiles({});
    form->btnAddClick();
    EXPECT_EQ(ReadConfig(), "[DAILY]\r\nCount=0\r\n\r\n");
}

} // namespace
