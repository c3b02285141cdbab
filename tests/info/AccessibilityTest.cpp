// Every window as a screen reader sees it: each control a user can reach or act on has a name,
// labels name their fields, the question is an alert that carries its text, and links are
// links that follow their address when pressed.

#include "FileNameEdit.h"
#include "FileWatchEntry.h"
#include "LinkLabel.h"
#include "MainWindowFixture.h"
#include "MakerInfo.h"
#include "ModalAnswer.h"
#include "RecordingLauncher.h"
#include "TempDir.h"
#include "uAbout.h"
#include "uAsk.h"
#include "uDLGAbout.h"
#include "uDLGFileWatch.h"
#include "uDLGFileWatchEditor.h"
#include "uDLGSettings.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Rows and cells are named by the data they show; everything else a user can reach or act on
// must say what it is.
bool IsCell(QAccessible::Role role) {
    // Headers are on this list with the cells, so CollectUnnamed leaves them unreported even when
    // their name is empty.
    return role == QAccessible::Cell || role == QAccessible::ListItem ||
           role == QAccessible::TreeItem || role == QAccessible::Row ||
           role == QAccessible::ColumnHeader || role == QAccessible::RowHeader;
}

// True when the object can take the focus or offers at least one action. The second test catches
// what the first misses, such as a button with no focus policy that can still be pressed.
bool IsInteractive(QAccessibleInterface& object) {
    if (object.state().focusable)
        return true;
    // The interface is null for an object that offers no actions, so it is tested before its names
    // are read.
    const QAccessibleActionInterface* actions = object.actionInterface();
    return actions != nullptr && !actions->actionNames().isEmpty();
}

// Makes the text that stands for an unnamed object in the result. The loop climbs from the object
// to its outermost owner and prepends each name, so the path reads from the top down: a
// QToolButton "b" on "bar" in "win" gives "QToolButton /win/bar/b". An owner without an object
// name leaves an empty step, as in "/win//b".
QString Describe(QAccessibleInterface& object) {
    QString path;
    for (const QObject* owner = object.object(); owner != nullptr; owner = owner->parent())
        path.prepend(QLatin1Char('/') + owner->objectName());
    // An accessible object need not have a QObject behind it; the loop above then adds nothing and
    // the class name becomes "?".
    return QStringLiteral("%1 %2").arg(
        QString::fromLatin1(object.object() ? object.object()->metaObject()->className() : "?"),
        path);
}

// Walks the tree depth first and appends to the caller's list, a parent before its children. A
// cell is not reported itself, but its children are still visited, so a control placed inside a
// cell needs a name too. A name made of spaces counts as empty.
void CollectUnnamed(QAccessibleInterface& object, QStringList& unnamed) {
    if (!IsCell(object.role()) && IsInteractive(object) &&
        object.text(QAccessible::Name).trimmed().isEmpty())
        unnamed.append(Describe(object));
    for (int index = 0; index < object.childCount(); ++index) {
        // A null child is stepped over and the walk goes on with the next index.
        if (QAccessibleInterface* child = object.child(index))
            CollectUnnamed(*child, unnamed);
    }
}

// An empty list means that the walk found nothing unnamed. A window without an accessible
// interface gives a list with one message, so the caller's comparison fails instead of passing
// with nothing examined.
QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (root == nullptr)
        return {QStringLiteral("no accessible interface for the window")};
    CollectUnnamed(*root, unnamed);
    return unnamed;
}

// The launcher and the folder are members so that they outlive the windows, which are locals of
// the test bodies. GoogleTest makes a new fixture for each test, so addresses recorded by one test
// do not show up in the next.
class AccessibilityTest : public MainWindowFixture {
public:
    RecordingLauncher launcher;
    zelk::test::TempDir temp;
};

// The case holds a function and not a finished window, because the window needs the running test's
// launcher and folder, and a QWidget can be made only once the application object exists.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(AccessibilityTest&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WindowCase& param, std::ostream* out) {
    *out << param.name;
}

// The parameter comes in through WithParamInterface because TestWithParam would bring a second
// ::testing::Test base beside the fixture's own.
class EveryWindowTest : public AccessibilityTest,
                        public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindowTest, EveryControlAUserCanReachHasAName) {
    const std::unique_ptr<QWidget> window = GetParam().open(*this);
    window->show();
    QCoreApplication::processEvents();
    // Comparing with an empty list, rather than asking isEmpty(), lets the failure message show
    // what was found.
    EXPECT_EQ(UnnamedControls(*window), QStringList());
}

// The last lambda makes the end of the test's name, as in
// Windows/EveryWindowTest.EveryControlAUserCanReachHasAName/Question. GoogleTest wants these names
// unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Windows, EveryWindowTest,
    ::testing::Values(WindowCase{"Question",
                                 [](AccessibilityTest&) -> std::unique_ptr<QWidget> {
                                     auto form = std::make_unique<TfrmAsk>();
                                     form->SetQuestion(QStringLiteral("Are you sure?"));
                                     return form;
                                 }},
                      WindowCase{"AboutZelkTask",
                                 [](AccessibilityTest& test) -> std::unique_ptr<QWidget> {
                                     return std::make_unique<TfrmAbout>(test.launcher);
                                 }},
                      WindowCase{"AboutZelkRange",
                                 [](AccessibilityTest& test) -> std::unique_ptr<QWidget> {
                                     return std::make_unique<TfrmDLGAbout>(test.launcher);
                                 }},
                      WindowCase{"ScheduleEditor",
                                 [](AccessibilityTest& test) -> std::unique_ptr<QWidget> {
                                     return std::make_unique<TfrmDLGSettings>(
                                         test.temp.file("Zelk.cfg"), test.launcher);
                                 }},
                      WindowCase{"FileWatchEditor",
                                 [](AccessibilityTest& test) -> std::unique_ptr<QWidget> {
                                     auto form = std::make_unique<TfrmDLGFileWatch>(test.launcher);
                                     // One entry is added so that the walk goes over a filled
                                     // editor and not an empty one.
                                     form->AddRow({"/watched", "-1", "/action.sh", -1});
                                     return form;
                                 }},
                      WindowCase{"FileWatchItemEditor",
                                 [](AccessibilityTest&) -> std::unique_ptr<QWidget> {
                                     return std::make_unique<TfrmDLGFileWatchItem>();
                                 }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(AccessibilityTest, TheTrayMenuAndItsCommandsHaveNames) {
    const auto form = std::make_unique<TfrmMain>(FixedClock(), launcher);
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    form->PopupMenu1->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(UnnamedControls(*form->PopupMenu1), QStringList());
    form->PopupMenu1->hide();
}

// A command pressed by a screen reader goes around the menu's own handling of the mouse and
// the keys; the menu closes all the same.
TEST_F(AccessibilityTest, TheTrayMenuClosesAfterAScreenReaderPressesACommand) {
    const auto form = std::make_unique<TfrmMain>(FixedClock(), launcher);
    form->PopupMenu1->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    // Without this check the last expectation would also pass for a menu that had not opened at
    // all.
    ASSERT_TRUE(form->PopupMenu1->isVisible());
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form->PopupMenu1);
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* toggle = nullptr;
    for (int index = 0; index < menu->childCount(); ++index) {
        // The ampersand that marks a shortcut letter is taken out before comparing, so "&Toggle
        // Tasks" and "Toggle Tasks" both match.
        if (menu->child(index)->text(QAccessible::Name).remove('&') == "Toggle Tasks")
            toggle = menu->child(index);
    }
    ASSERT_NE(toggle, nullptr);
    // The test asks for a change from this value, not for a fixed state, so it does not depend on
    // how the form starts.
    const bool wasOn = form->actToggleEnable->isChecked();
    toggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Lets queued events run before the two results are read.
    QCoreApplication::processEvents();
    EXPECT_NE(form->actToggleEnable->isChecked(), wasOn) << "the press did not toggle";
    EXPECT_FALSE(form->PopupMenu1->isVisible());
}

// Picture-only tool buttons: the name is a few plain words that the tool tip repeats, and the
// description says what the button does; the object name stays for the code.
TEST_F(AccessibilityTest, ToolButtonsSayWhatTheyDoInTheirNameTipAndDescription) {
    TfrmDLGSettings settings(temp.file("Zelk.cfg"), launcher);
    TfrmDLGFileWatch fileWatch(launcher);
    QList<QToolButton*> buttons = settings.ToolBar1->findChildren<QToolButton*>();
    buttons += fileWatch.ToolBar1->findChildren<QToolButton*>();
    int checked = 0;
    for (QToolButton* button : buttons) {
        // Qt names its own inner widgets this way, for example the tool bar's
        // "qt_toolbar_ext_button". They are not the program's commands and would upset the count
        // below.
        if (button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        ++checked;
        SCOPED_TRACE(button->objectName().toStdString());
        const QString name = button->accessibleName();
        EXPECT_FALSE(name.isEmpty());
        // Fails a name that has no space and has a small letter directly before a capital.
        // "btnMoveUp" fails because of "nM"; "Move up" passes by its space, and a single word such
        // as "Check" passes because it has no such pair.
        EXPECT_TRUE(name.contains(QLatin1Char(' ')) ||
                    !name.contains(QRegularExpression("[a-z][A-Z]")))
            << "a name made of an identifier: " << name.toStdString();
        EXPECT_EQ(button->toolTip(), name);
        EXPECT_FALSE(button->accessibleDescription().isEmpty());
    }
    // The count is the sum for both tool bars, and it also keeps the loop from passing with no
    // buttons. Adding or removing a button on either bar means changing it.
    EXPECT_EQ(checked, 8 + 6);
    EXPECT_EQ(settings.btnMoveUp->accessibleName(), "Move up");
    EXPECT_EQ(settings.btnMoveDown->accessibleName(), "Move down");
    EXPECT_EQ(settings.btnExecute->accessibleName(), "Run now");
    EXPECT_EQ(settings.btnCheck->accessibleName(), "Remove missing files");
    EXPECT_EQ(settings.btnMoveUp->objectName(), "btnMoveUp");
}

TEST_F(AccessibilityTest, TheItemEditorsLabelsNameTheirFieldsAndTheBrowseButtonsWhatTheyChoose) {
    TfrmDLGFileWatchItem item;
    EXPECT_EQ(item.StaticText1->buddy(), item.feWatchFile);
    EXPECT_EQ(item.StaticText2->buddy(), item.feActionFile);
    // Asks the accessible interface, which can work a name out from a buddy label, where the
    // accessibleName property would show only a name set by hand.
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    // The name comes without the " : " that ends the visible caption, which the last line of this
    // test expects to stay.
    EXPECT_EQ(name(item.feWatchFile->Edit()), "File To Watch");
    EXPECT_EQ(name(item.feActionFile->Edit()), "Action File");
    EXPECT_EQ(name(item.feWatchFile->BrowseButton()), "Choose the file to watch");
    EXPECT_EQ(name(item.feActionFile->BrowseButton()), "Choose the action file");
    EXPECT_EQ(item.feActionFile->BrowseButton()->toolTip(), "Choose the action file");
    EXPECT_EQ(item.StaticText1->text(), "File To Watch : ") << "the caption is kept";
}

// The question opens as an alert whose description is the question, with the focus on the
// question's text, so a screen reader reads it before the answers; Yes stays the default.
TEST_F(AccessibilityTest, TheQuestionIsAnAlertThatCarriesItsText) {
    QString role;
    QString description;
    QWidget* focus = nullptr;
    bool yesIsDefault = false;
    // The answer has to be arranged before AskYesNo is called, since that call does not return
    // until the question is answered. The values are copied out here, while the window is known to
    // exist.
    WhenModalOpens([&](QWidget* modal) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(modal);
        role = window->role() == QAccessible::AlertMessage ? "alert" : "other";
        description = window->text(QAccessible::Description);
        focus = modal->focusWidget();
        auto* question = qobject_cast<TfrmAsk*>(modal);
        yesIsDefault = question->BitBtn1->isDefault();
        EXPECT_EQ(focus, question->Memo1);
        // Return goes to the text, not to a button, and must come last because it closes the
        // question.
        QTest::keyClick(focus, Qt::Key_Return);
    });
    // 6 is the result of Return in the text, the answer that AskYesNoTest calls mrYes.
    EXPECT_EQ(AskYesNo(QStringLiteral("This will clear the task list, are you sure?")), 6);
    EXPECT_EQ(role, "alert");
    EXPECT_EQ(description, "This will clear the task list, are you sure?");
    EXPECT_TRUE(yesIsDefault);
}

// The function receives both about boxes, so one signature serves links from either, and returns
// the label to press.
struct LinkCase {
    const char* name;
    std::function<LinkLabel*(TfrmAbout&, TfrmDLGAbout&)> link;
    std::string address;
};

void PrintTo(const LinkCase& param, std::ostream* out) {
    *out << param.name;
}

class LinkTest : public AccessibilityTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, ALinkIsALinkThatItsPressActionFollows) {
    // Both boxes are made in each case, although the link comes from one of them. Neither is
    // shown: the press action is expected to work without that.
    TfrmAbout about(launcher);
    TfrmDLGAbout range(launcher);
    LinkLabel* link = GetParam().link(about, range);
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->role(), QAccessible::Link);
    EXPECT_EQ(object->text(QAccessible::Name), link->text());
    ASSERT_NE(object->actionInterface(), nullptr);
    EXPECT_TRUE(object->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The whole list is compared, so one press must open exactly one address; a second opening
    // would fail as well as a wrong one.
    EXPECT_EQ(launcher.opened, std::vector<std::string>{GetParam().address});
}

// The first two cases expect the same address but press labels on different boxes.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(LinkCase{"AboutZelkTask",
                               [](TfrmAbout& about, TfrmDLGAbout&) { return about.Label2; },
                               kMakerWebSite},
                      LinkCase{"RangeLinksPage",
                               [](TfrmAbout&, TfrmDLGAbout& range) { return range.lblHLGoogle1; },
                               kMakerWebSite},
                      LinkCase{"RangeThanksPage",
                               [](TfrmAbout&, TfrmDLGAbout& range) { return range.lblHLSynapse1; },
                               "https://www.qt.io/"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
