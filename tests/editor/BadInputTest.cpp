// Entries as a hand-edited file may hold them: bytes that are not UTF-8 and numbered keys that
// are missing. Both are shown, launched and written back as they are.

#include "EditorFixture.h"
#include "FileSystemAbilities.h"
#include "ModalResult.h"

namespace {

using BadInputTest = EditorFixture;

// Latin-1 "é" and two bytes that never occur in UTF-8.
const std::string kNotUtf8 = "/tasks/caf\xE9-\xFF\xFE.sh";

TEST_F(BadInputTest, NonUtf8EntryAndEmptyRowAreShownAndStoredUnchanged) {
    WriteConfig("[DAILY]\r\nCount=3\r\n1=" + kNotUtf8 + "\r\n3=/tasks/last.sh\r\n\r\n");
    auto form = Open();
    ASSERT_EQ(form->lbTasks->count(), 3);
    EXPECT_TRUE(form->lbTasks->item(0)->text().startsWith("/tasks/caf"));
    EXPECT_TRUE(form->lbTasks->item(0)->text().contains(QChar::ReplacementCharacter));
    EXPECT_EQ(form->lbTasks->item(1)->text(), "") << "the missing key 2 is an empty row";

    Choose(*form, {}, 0);
    form->btnExecuteClick();
    EXPECT_EQ(launcher_.opened, std::vector<std::string>{kNotUtf8});

    ClickNode(*form, "New Week");
    // Count and every key from 1 to Count now, the empty row as an empty value.
    EXPECT_EQ(ReadConfig(), Section("DAILY", {kNotUtf8, "", "/tasks/last.sh"}));
}

TEST_F(BadInputTest, RemoveMissingFindsAFileWhoseNameIsNotUtf8) {
    if (!zelk::test::CanNameAFile("caf\xE9.sh"))
        GTEST_SKIP() << "file names here are text, not bytes";
    const std::string file = MakeFile("caf\xE9.sh");
    WriteConfig(Section("DAILY", {file, File("gone\xE9.sh")}));
    auto form = Open();
    AnswerQuestion(mrYes);
    form->btnCheckClick();
    ClickNode(*form, "New Week");
    EXPECT_EQ(ReadConfig(), Section("DAILY", {file}));
}

} // namespace
