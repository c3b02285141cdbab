// The editor's commands: the question each asks, the answer it goes ahead on, and whether the
// list reaches the file; moving, running and removing rows.

#include "EditorFixture.h"
#include "FileSystemAbilities.h"
#include "ModalResult.h"

#include <QLocale>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using CommandsTest = EditorFixture;

// Picks the handler that QuestionTest clicks. A value without a case in that switch would click
// nothing, leaving the question text empty and the rows merely moved.
enum class Command { Delete, Clear, Sort, Check };

struct QuestionCase {
    const char* name;
    Command command;
    // The result the question is closed with. mrCancel stands for closing the window without
    // choosing Yes or No.
    int answer;
    const char* question;
    // The rows afterwards, by name: "zeta" an existing file, "Alpha" a folder, "missing" a
    // path that names nothing.
    QStringList rows;
    // True when the file must end up holding the rows on screen, false when it must still hold the
    // order written at the start. Delete and Clear have true even for No, because the earlier move
    // is then stored.
    bool saves;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuestionCase. Without it a failing case is printed as raw bytes.
void PrintTo(const QuestionCase& param, std::ostream* out) {
    *out << param.name;
}

class QuestionTest : public EditorFixture, public ::testing::WithParamInterface<QuestionCase> {};

// The rows start as zeta, Alpha, missing; a Move up that only the screen knows of makes them
// zeta, missing, Alpha, with zeta and missing selected and missing current. A command that
// saves takes that order to the file; one that does not leaves the stored order there.
TEST_P(QuestionTest, AsksAndGoesAheadOnItsAnswerAndSavesOnlyWhenItShould) {
    const QuestionCase& param = GetParam();
    const std::string zeta = MakeFile("zeta");
    std::filesystem::create_directory(File("Alpha"));
    // The temporary folder is known only at run time, so the cases give short names and this map
    // turns them into full paths. A name in a case that has no entry here makes at() throw.
    const std::map<QString, std::string> paths = {
        {"zeta", zeta}, {"Alpha", File("Alpha")}, {"missing", File("missing")}};
    const std::string stored = Section("DAILY", {zeta, File("Alpha"), File("missing")});
    WriteConfig(stored);
    auto form = Open();
    Choose(*form, {0, 2}, 2);
    // Row 2, missing, changes places with Alpha in row 1. Rows zeta and missing stay selected,
    // which is where the 2 in kDeleteQuestion comes from.
    form->btnMoveUpClick();

    QString asked;
    // Set up before the click, since the rows are checked as soon as the click returns: the
    // question has to be answered while the handler is still running.
    AnswerQuestion(param.answer, &asked);
    switch (param.command) {
    case Command::Delete:
        form->btnDeleteClick();
        break;
    case Command::Clear:
        form->btnClearClick();
        break;
    case Command::Sort:
        form->btnSortClick();
        break;
    case Command::Check:
        form->btnCheckClick();
        break;
    }

    EXPECT_EQ(asked, param.question);
    std::vector<std::string> expected;
    for (const QString& name : param.rows)
        expected.push_back(paths.at(name));
    EXPECT_EQ(Rows(*form), AsRows(expected));
    // With DeleteNo the file must hold zeta, missing, Alpha, the moved order. With SortNo it must
    // still hold zeta, Alpha, missing, although the screen shows the moved order.
    EXPECT_EQ(ReadConfig(), param.saves ? Section("DAILY", expected) : stored);
}

const QStringList kMoved = {"zeta", "missing", "Alpha"};
constexpr const char* kDeleteQuestion = "Are you sure you want to delete 2 items?";
constexpr const char* kClearQuestion = "This will clear the task list, are you sure?";
constexpr const char* kCheckQuestion = "Are you sure, this may remove items?";

// The Closed cases separate two kinds of question: Delete and Clear go ahead only on mrYes, while
// Sort and Check also go ahead on mrCancel and stop on mrNo. Check leaves zeta alone, since Alpha
// is a folder and missing names nothing. All rows share one folder, so the last part of the path
// decides the sorted order.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionTest,
    ::testing::Values(
        QuestionCase{"DeleteYes", Command::Delete, mrYes, kDeleteQuestion, {"Alpha"}, true},
        QuestionCase{"DeleteNo", Command::Delete, mrNo, kDeleteQuestion, kMoved, true},
        QuestionCase{"DeleteClosed", Command::Delete, mrCancel, kDeleteQuestion, kMoved, true},
        QuestionCase{"ClearYes", Command::Clear, mrYes, kClearQuestion, {}, true},
        QuestionCase{"ClearNo", Command::Clear, mrNo, kClearQuestion, kMoved, true},
        QuestionCase{"ClearClosed", Command::Clear, mrCancel, kClearQuestion, kMoved, true},
        QuestionCase{
            "SortYes", Command::Sort, mrYes, "Are you sure?", {"Alpha", "missing", "zeta"}, false},
        QuestionCase{"SortNo", Command::Sort, mrNo, "Are you sure?", kMoved, false},
        QuestionCase{"SortClosed",
                     Command::Sort,
                     mrCancel,
                     "Are you sure?",
                     {"Alpha", "missing", "zeta"},
                     false},
        QuestionCase{"CheckYes", Command::Check, mrYes, kCheckQuestion, {"zeta"}, false},
        QuestionCase{"CheckNo", Command::Check, mrNo, kCheckQuestion, kMoved, false},
        QuestionCase{"CheckClosed", Command::Check, mrCancel, kCheckQuestion, {"zeta"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Selection and current row are set apart on purpose. Row 1 is selected while row 0 is current,
// and /b goes while /a stays: the selection decides what is deleted and counted, the current row
// only whether the question is asked.
TEST_F(CommandsTest, DeleteAsksWithTheCountOfSelectedRowsOnlyWhenARowIsCurrent) {
    WriteConfig(Section("DAILY", {"/a", "/b", "/c"}));
    auto form = Open();

    Choose(*form, {1}, 0);
    QString asked;
    AnswerQuestion(mrYes, &asked);
    form->btnDeleteClick();
    EXPECT_EQ(asked, "Are you sure you want to delete 1 items?");
    EXPECT_EQ(Rows(*form), QStringList({"/a", "/c"}));

    // No current row: nothing is asked or removed, and the list is still saved.
    form->lbTasks->item(0)->setSelected(true);
    // NoUpdate leaves row 0 selected, so the lack of a current row is the only thing that can hold
    // the command back.
    form->lbTasks->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    form->btnDeleteClick();
    // Gives a window that was opened without blocking the chance to appear before the next line
    // checks that there is none.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Rows(*form), QStringList({"/a", "/c"}));
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/a", "/c"}));
}

// Here /c is selected but /a is current, so the steps show that a move takes the current row and
// leaves the selection on its own text.
TEST_F(CommandsTest, MovesKeepTheMovedRowCurrentAndStopAtTheEnds) {
    WriteConfig(Section("DAILY", {"/a", "/b", "/c"}));
    auto form = Open();
    struct Step {
        const char* what;
        void (TfrmDLGSettings::*command)();
        QStringList rows;
        int current;
    };
    Choose(*form, {2}, 0);
    // The steps build on one another and must keep their order. /a goes from row 0 to 1 to 2,
    // stays at 2 when there is nothing below, then returns to 1. The first step checks the upper
    // end in the same way.
    const std::vector<Step> steps = {
        {"up on the first row", &TfrmDLGSettings::btnMoveUpClick, {"/a", "/b", "/c"}, 0},
        {"down", &TfrmDLGSettings::btnMoveDownClick, {"/b", "/a", "/c"}, 1},
        {"down again", &TfrmDLGSettings::btnMoveDownClick, {"/b", "/c", "/a"}, 2},
        {"down on the last row", &TfrmDLGSettings::btnMoveDownClick, {"/b", "/c", "/a"}, 2},
        {"up", &TfrmDLGSettings::btnMoveUpClick, {"/b", "/a", "/c"}, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (form.get()->*step.command)();
        EXPECT_EQ(Rows(*form), step.rows);
        EXPECT_EQ(form->lbTasks->currentRow(), step.current);
        // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
        // empty selection.
        ASSERT_EQ(form->lbTasks->selectedItems().size(), 1);
        EXPECT_EQ(form->lbTasks->selectedItems()[0]->text(), "/c") << "the selection moved";
    }
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/a", "/b", "/c"})) << "moves are not saved";
}

// Rows 0 and 2 are selected and row 1 is current, so a launch that followed the selection would
// record two wrong entries. The space and the semicolon in the entries show that the text reaches
// the launcher whole, not split.
TEST_F(CommandsTest, RunNowLaunchesOnlyTheCurrentRow) {
    WriteConfig(Section("DAILY", {"/a b.sh", "/c;d.sh", "/e.sh"}));
    auto form = Open();
    // Nothing has been chosen since opening, so this also shows that the editor opens with no
    // current row.
    form->btnExecuteClick();
    EXPECT_TRUE(launcher_.opened.empty()) << "no row is current";

    Choose(*form, {0, 2}, 1);
    form->btnExecuteClick();
    EXPECT_EQ(launcher_.opened, std::vector<std::string>{"/c;d.sh"});
}

TEST_F(CommandsTest, CommandsOnAnEmptyListDoNothingButSortAndCheckStillAsk) {
    auto form = Open();
    form->btnMoveUpClick();
    form->btnMoveDownClick();
    form->btnExecuteClick();
    EXPECT_TRUE(launcher_.opened.empty());
    // The text is declared inside the loop so that a question from the first command cannot pass
    // for one from the second. Answering Yes makes both commands go ahead on zero rows.
    for (auto command : {&TfrmDLGSettings::btnSortClick, &TfrmDLGSettings::btnCheckClick}) {
        QString asked;
        AnswerQuestion(mrYes, &asked);
        (form.get()->*command)();
        EXPECT_FALSE(asked.isEmpty());
    }
    EXPECT_EQ(form->lbTasks->count(), 0);
}

TEST_F(CommandsTest, RemoveMissingKeepsFilesAndLinksToThemOnly) {
    namespace fs = std::filesystem;
    using zelk::test::PathFromUtf8;
    const std::string file = MakeFile("task.sh");
    fs::create_directory(PathFromUtf8(File("folder")));
    std::vector<std::string> entries = {file, File("folder")};
    QStringList kept = {Path("task.sh")};
    // Where links cannot be made, the test still runs with the plain entries. Of the three links
    // only the one that leads to a file is kept; a link to a folder and one to nothing are removed
    // like their targets.
    if (zelk::test::CanMakeSymbolicLinks()) {
        fs::create_symlink(PathFromUtf8(file), PathFromUtf8(File("link-to-file")));
        fs::create_symlink(PathFromUtf8(File("folder")), PathFromUtf8(File("link-to-folder")));
        fs::create_symlink(PathFromUtf8(File("gone")), PathFromUtf8(File("broken-link")));
        entries.insert(entries.end(),
                       {File("link-to-file"), File("link-to-folder"), File("broken-link")});
        kept.append(Path("link-to-file"));
    }
    // On a file system that tells letter case apart, this names no file.
    const std::string otherCase = File("TASK.sh");
    entries.insert(entries.end(), {File("gone"), otherCase});
    if (fs::exists(PathFromUtf8(otherCase)))
        kept.append(QString::fromStdString(otherCase));
    // One more than listed: the last row is an empty one.
    std::string config = "[DAILY]\r\nCount=" + std::to_string(entries.size() + 1) + "\r\n";
    // Section() always writes a Count that matches its entries, so the text is built by hand here.
    // With links there are 7 entries and Count=8, without them 4 and Count=5; the last key is
    // absent and gives the empty row.
    for (std::size_t index = 0; index < entries.size(); ++index)
        config += std::to_string(index + 1) + "=" + entries[index] + "\r\n";
    WriteConfig(config + "\r\n");
    auto form = Open();
    // Shows that the empty row was there before the command, so its absence afterwards means that
    // it was removed.
    ASSERT_EQ(form->lbTasks->count(), static_cast<int>(entries.size() + 1));
    AnswerQuestion(mrYes);
    form->btnCheckClick();
    EXPECT_EQ(Rows(*form), kept);
}

TEST_F(CommandsTest, SortFollowsTheLocaleWithoutRegardToLetterCase) {
    // A default-constructed QLocale is a copy of the current default. It is put back right after
    // the sort, since the default holds for the whole process and would reach later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The escapes are the UTF-8 bytes of ä and Ä. In German order ä sorts with a, so apfel-like
    // and arger-like words come before b.sh, and B2 comes before Zoo whatever the case of their
    // letters.
    WriteConfig(Section("DAILY", {"/z/b.sh", "/z/Zoo.sh", "/z/\xC3\xA4pfel.sh", "/z/a.sh",
                                  "/z/B2.sh", "/z/\xC3\x84rger.sh"}));
    auto form = Open();
    AnswerQuestion(mrYes);
    form->btnSortClick();
    QLocale::setDefault(before);
    // Byte order would put capitals first and the umlauts last.
    EXPECT_EQ(Rows(*form), QStringList({"/z/a.sh", "/z/äpfel.sh", "/z/Ärger.sh", "/z/b.sh",
                                        "/z/B2.sh", "/z/Zoo.sh"}));
}

} // namespace
