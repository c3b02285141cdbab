// Add: files chosen in the file dialog join the list unless already there, and the list is
// saved whatever the file dialog's answer.

#include "EditorFixture.h"

namespace {

using AddTest = EditorFixture;

TEST_F(AddTest, CancelStillSavesTheOrderOnScreen) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh"}));
    auto form = Open();
    Choose(*form, {}, 1);
    form->btnMoveUpClick();
    ChooseFiles({});
    form->btnAddClick();
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/b.sh", "/a.sh"}));
}

TEST_F(AddTest, CancelOnAnEventWithoutASectionWritesAnEmptyList) {
    const std::string week = Section("WEEK", {"/w.sh"});
    WriteConfig(week);
    auto form = Open();
    ChooseFiles({});
    form->btnAddClick();
    EXPECT_EQ(ReadConfig(), week + "[DAILY]\r\nCount=0\r\n\r\n");
}

TEST_F(AddTest, ChosenFilesJoinAtTheEndInTheirOrderExceptOnesListedInAnyLetterCase) {
    // "ÄPFEL.sh" is listed already as "äpfel.sh": the same name under the locale's case rules.
    const std::string listed = MakeFile("\xC3\xA4pfel.sh");
    const std::string sameInOtherCase = MakeFile("\xC3\x84PFEL.sh");
    const std::string zebra = MakeFile("zebra.sh");
    const std::string apple = MakeFile("apple.sh");
    WriteConfig(Section("DAILY", {"/first.sh", listed}));
    auto form = Open();
    ChooseFiles({Path("zebra.sh"), QString::fromStdString(sameInOtherCase), Path("apple.sh")});
    form->btnAddClick();
    const std::vector<std::string> expected = {"/first.sh", listed, zebra, apple};
    EXPECT_EQ(Rows(*form), AsRows(expected));
    EXPECT_EQ(ReadConfig(), Section("DAILY", expected));
}

TEST_F(AddTest, ANameWithALineBreakIsRefusedWithAMessageAndTheOthersAreAdded) {
    const std::string broken = MakeFile("two\nlines.sh");
    const std::string good = MakeFile("good.sh");
    auto form = Open();
    QString message;
    // A typed name cannot hold a line break, so both are picked in the file list.
    AnswerInTurn(
        {Files({QString::fromStdString(broken), Path("good.sh")}, true), Message(&message)});
    form->btnAddClick();
    EXPECT_EQ(Rows(*form), QStringList{Path("good.sh")});
    EXPECT_EQ(ReadConfig(), Section("DAILY", {good}));
    EXPECT_TRUE(message.contains("cannot be stored")) << message.toStdString();
    EXPECT_TRUE(message.contains(Path("two") + "\\nlines.sh")) << message.toStdString();
}

} // namespace
