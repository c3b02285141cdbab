// Add: files chosen in the file dialog join the list unless already there, and the list is
// saved whatever the file dialog's answer.

#include "EditorFixture.h"
#include "FileSystemAbilities.h"

#include <QLocale>

#include <cctype>

#include <ostream>
#include <tuple>

namespace {

using AddTest = EditorFixture;

// Each test writes a configuration or starts without one, opens the editor, sets up the file
// dialog's answer and clicks Add, then compares the saved file and in places the rows on screen.
// The answer has to be set before the click, because the click is what asks for it. The
// parameterised suite at the end repeats the check for listed files under two default locales.
TEST_F(AddTest, CancelStillSavesTheOrderOnScreen) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh"}));
    auto form = Open();
    // Row 1, counted from 0, is "/b.sh". Moving it up changes only the screen order, which must
    // reach the file although no file is chosen afterwards.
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
    // The text is spelled out to pin the exact form of an empty list: a new section after the
    // untouched WEEK one, with a zero Count and a closing blank line.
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
    // zebra comes before apple, so a list that sorted its additions would fail. The name already
    // listed sits between them, which shows that skipping one file does not stop the rest.
    ChooseFiles({Path("zebra.sh"), QString::fromStdString(sameInOtherCase), Path("apple.sh")});
    form->btnAddClick();
    const std::vector<std::string> expected = {"/first.sh", listed, zebra, apple};
    EXPECT_EQ(Rows(*form), AsRows(expected));
    EXPECT_EQ(ReadConfig(), Section("DAILY", expected));
}

TEST_F(AddTest, ANameWithALineBreakIsRefusedWithAMessageAndTheOthersAreAdded) {
    if (!zelk::test::CanNameAFile("two\nlines.sh"))
        GTEST_SKIP() << "no file name here can hold a line break";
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
    // The message must show the line break as a backslash and an "n", not as a real break.
    EXPECT_TRUE(message.contains(Path("two") + "\\nlines.sh")) << message.toStdString();
}

// One pair of file names: the one already in the list, the one chosen, and whether the chosen one
// should join. The label also becomes part of the test's name.
struct ListedCase {
    const char* label;
    std::string listed;
    std::string chosen;
    bool added;
};

// GoogleTest finds this overload by argument type and prints the label instead of the raw members.
void PrintTo(const ListedCase& listed, std::ostream* out) {
    *out << listed.label;
}

// "Already listed" means equal but for letter case, whatever the user's language; a file that
// differs in more than case is a file of its own and joins the list.
class AlreadyListedTest
    : public EditorFixture,
      public ::testing::WithParamInterface<std::tuple<const char*, ListedCase>> {
protected:
    void SetUp() override {
        // Set before the test body opens the form, so that the comparison of names runs under this
        // locale.
        QLocale::setDefault(QLocale(QString::fromLatin1(std::get<0>(GetParam()))));
    }
    // The default locale belongs to the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { QLocale::setDefault(savedLocale_); }

private:
    // A default-constructed QLocale takes the current default. This member is built with the
    // fixture, before SetUp changes that default, so it holds the one to restore.
    QLocale savedLocale_;
};

TEST_P(AlreadyListedTest, AChosenFileIsSkippedOnlyWhenItDiffersInLetterCaseAlone) {
    const ListedCase& given = std::get<1>(GetParam());
    const std::string listed = MakeFile(given.listed);
    const std::string chosen = MakeFile(given.chosen);
    WriteConfig(Section("DAILY", {listed}));
    auto form = Open();
    ChooseFiles({QString::fromStdString(chosen)});
    form->btnAddClick();
    const std::vector<std::string> expected =
        given.added ? std::vector<std::string>{listed, chosen} : std::vector<std::string>{listed};
    EXPECT_EQ(ReadConfig(), Section("DAILY", expected));
}

// Two locales times six pairs give twelve tests. The last four pairs would look equal to a
// comparison that ignores width or soft hyphens, or expands ligatures and the sharp s, so they
// catch one that is looser than letter case.
INSTANTIATE_TEST_SUITE_P(
    GermanAndEnglish, AlreadyListedTest,
    ::testing::Combine(
        ::testing::Values("de_DE", "en_US"),
        ::testing::Values(ListedCase{"upper case", "file.sh", "FILE.sh", false},
                          ListedCase{"umlaut in upper case", "\xC3\xA4pfel.sh", "\xC3\x84PFEL.sh",
                                     false},
                          ListedCase{"full-width a", "a.sh", "\xEF\xBD\x81.sh", true},
                          ListedCase{"soft hyphen", "ab.sh",
                                     "a\xC2\xAD"
                                     "b.sh",
                                     true},
                          ListedCase{"ligature fi", "file.sh", "\xEF\xAC\x81le.sh", true},
                          ListedCase{"sharp s and double s",
                                     "stra\xC3\x9F"
                                     "e.sh",
                                     "STRASSE.sh", true})),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique. "de_DE" with "upper case" becomes "de_DE_upper_case".
        std::string name =
            std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).label;
        for (char& letter : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(letter)))
                letter = '_';
        }
        return name;
    });

} // namespace
