// A configuration file that cannot be read or written: the user is told the file and the
// reason, the rows on screen stay, and nothing stored is lost.

#include "EditorFixture.h"
#include "FileSizeLimit.h"
#include "ModalResult.h"

#include <QToolBar>

#include <filesystem>

namespace {

using FailureTest = EditorFixture;

TEST_F(FailureTest, AFileThatCannotBeReadIsReportedAndLeavesNothingToEdit) {
    // Reading a process's memory from its start fails with an input/output error, even for
    // root, for whom no permission bit would do.
    config_ = "/proc/self/mem";
    QString message;
    ReadMessage(&message);
    auto form = Open();
    EXPECT_TRUE(message.contains("Could not read the task list")) << message.toStdString();
    EXPECT_TRUE(message.contains("/proc/self/mem"));
    EXPECT_TRUE(message.contains("Input/output error")) << message.toStdString();
    EXPECT_EQ(form->lbTasks->count(), 0);
    EXPECT_FALSE(form->ToolBar1->isEnabled()) << "no list was loaded, so none can be saved";
    EXPECT_FALSE(form->lbTasks->isEnabled());
}

TEST_F(FailureTest, AFolderInPlaceOfTheFileReadsEmptyAndEverySaveIsReported) {
    std::filesystem::create_directory(ConfigFile());
    auto form = Open();
    EXPECT_EQ(form->lbTasks->count(), 0);
    QString message;
    AnswerInTurn({Files({}), Message(&message)});
    form->btnAddClick();
    EXPECT_TRUE(message.contains("Could not save the task list")) << message.toStdString();
    EXPECT_TRUE(message.contains("Is a directory")) << message.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(ConfigFile()));
}

TEST_F(FailureTest, AFailedSaveKeepsTheRowsAndTheEventUntilASaveSucceeds) {
    const std::string stored = Section("DAILY", {"/a.sh", "/b.sh"}) + Section("WEEK", {"/w.sh"});
    WriteConfig(stored);
    auto form = Open();
    Choose(*form, {0}, 0);

    QString message;
    {
        // Too small for the rewritten file, as a full disk would be.
        zelk::test::FileSizeLimit limit(8);
        AnswerInTurn({Question(mrYes), Message(&message)});
        form->btnDeleteClick();
        EXPECT_TRUE(message.contains("Could not save the task list")) << message.toStdString();
        EXPECT_TRUE(message.contains("File too large")) << message.toStdString();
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

    ClickNode(*form, "New Week");
    EXPECT_EQ(Rows(*form), QStringList{"/w.sh"});
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/b.sh"}) + Section("WEEK", {"/w.sh"}));
}

TEST_F(FailureTest, TheFirstSaveCreatesTheMissingConfigurationFolder) {
    config_ = File("config/Zelk/Zelk.cfg");
    auto form = Open();
    ChooseFiles({});
    form->btnAddClick();
    EXPECT_EQ(ReadConfig(), "[DAILY]\r\nCount=0\r\n\r\n");
}

} // namespace
